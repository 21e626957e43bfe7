/*
 * Starts a tween on another object when a player-tagged collider enters.
 */
#include "mechanisms/MoveObj.hpp"

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Tween.hpp"

namespace starlock {

void MoveObj::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !ObjectMove || !targetPosition || !other->gameObject()->CompareTag("Player")) return;
    // The destination is read once per entry, not followed.
    engine::Tween::Move(ObjectMove, targetPosition->position(), durationTime);
}

}  // namespace starlock
