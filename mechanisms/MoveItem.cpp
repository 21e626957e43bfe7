/*
 * Drives rope and pulley from one shared speed, so both stop together at a limit.
 */
#include "mechanisms/MoveItem.hpp"

#include "engine/Time.hpp"
#include "mechanisms/LeverRead.hpp"

namespace starlock {

void MoveItem::Start() {
    if (M1) temp = M1->localPosition();
}

void MoveItem::FixedUpdate() {
    // The reset comes before the early return, so the crank stays pinned even when no rope is set.
    if (M1) M1->SetLocalPosition(temp);
    if (!Rope || !pos1 || !pos2) return;
    const bool raise = IsTurnedPositive(M1) || IsTurnedPositive(M2);
    speed = RopeSpeed(raise, Rope->position().y, pos1->position().y, pos2->position().y, time);
    if (target) target->Rotate(static_cast<float>(-speed));
    Rope->Translate({0, speed * engine::Time::deltaTime, 0});
}

}  // namespace starlock
