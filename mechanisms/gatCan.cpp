#include "mechanisms/gatCan.hpp"

#include "engine/Time.hpp"
#include "mechanisms/LeverRead.hpp"

namespace starlock {

void gatCan::Update() {
    if (!n1 || !Rope || !pos1 || !pos2) return;
    speed = RopeSpeed(IsTurnedPositive(n1), Rope->position().y, pos1->position().y, pos2->position().y, time);
    // The pulley turns a fixed amount per frame, as its picture was drawn for.
    if (target) target->Rotate(static_cast<float>(-speed));
    Rope->Translate({0, speed * engine::Time::deltaTime, 0});
}

}  // namespace starlock
