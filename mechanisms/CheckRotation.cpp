/*
 * Reads the lever afresh each frame, so the spin starts and stops without easing.
 */
#include "mechanisms/CheckRotation.hpp"

#include "engine/Time.hpp"
#include "mechanisms/LeverRead.hpp"

namespace starlock {

void CheckRotation::Update() {
    speed1 = IsTurnedPositive(transform()) ? speed : 0;
    if (target) target->Rotate(-speed1 * engine::Time::deltaTime);
}

}  // namespace starlock
