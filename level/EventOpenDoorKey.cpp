/*
 * Waits for the flag that CollectKey sets, then spends it on up to two platform moves.
 */
#include "level/EventOpenDoorKey.hpp"

#include "engine/Tween.hpp"

namespace starlock {

void EventOpenDoorKey::Start() {
    // The flag is static and outlives the level, so a key left unused would otherwise carry over.
    isCollectedKey = false;
}

void EventOpenDoorKey::OnTriggerEnter2D(engine::Collider2D*) {
    if (!isCollectedKey) return;
    const float seconds = durationPlatformMove;
    if (platformMove1 && pos1) engine::Tween::Move(platformMove1, pos1->position(), seconds);
    if (platformMove2 && pos2) engine::Tween::Move(platformMove2, pos2->position(), seconds);
    isCollectedKey = false;
}

}  // namespace starlock
