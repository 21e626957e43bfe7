/*
 * Sets up one endless linear tween in Start and needs no per-frame code of its own.
 */
#include "hazards/EnemyMovement.hpp"

#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"

namespace starlock {

using namespace engine;

void EnemyMovement::Start() {
    GameObject* end = point2.Get();
    // Written as a negated comparison so that a NaN duration is refused too.
    if (!end || !(duration > 0)) {
        Log::Warning("EnemyMovement on " + gameObject()->name + ": needs point2 and a duration above 0");
        return;
    }
    Tween::Move(transform(), end->transform()->position(), duration)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace starlock
