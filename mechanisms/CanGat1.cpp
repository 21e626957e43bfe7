/*
 * Each frame turns the lever's side and the rope's height into a signed speed, then moves the rope
 * by it.
 */
#include "mechanisms/CanGat1.hpp"

#include "engine/Time.hpp"
#include "mechanisms/LeverRead.hpp"

namespace starlock {

void CanGat1::Update() {
    if (!Rope || !pos1 || !pos2) return;
    speed = RopeSpeed(IsTurnedPositive(transform()), Rope->position().y, pos1->position().y,
                      pos2->position().y, time);
    Rope->Translate({0, speed * engine::Time::deltaTime, 0});
}

}  // namespace starlock
