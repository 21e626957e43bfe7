/*
 * Moves and spins an object each frame, turning it round by its position and not by a timer.
 */
#include "mechanisms/MoveRotate.hpp"

#include "engine/Time.hpp"

namespace starlock {

void MoveRotate::Start() {
    move = speedMove;
    rotate = speedRotate;
}

void MoveRotate::Update() {
    if (!ItemGraphics || !point1 || !point2) return;
    const float x = ItemGraphics->position().x;
    // The sign is set, not flipped, so several frames spent beyond an end cannot make it jitter.
    if (x <= point1->position().x) {
        move = speedMove;
        rotate = -speedRotate;
    }
    if (x >= point2->position().x) {
        move = -speedMove;
        rotate = speedRotate;
    }
    const float dt = engine::Time::deltaTime;
    ItemGraphics->Translate({move * dt, 0, 0});
    ItemGraphics->Rotate(rotate * dt);
}

}  // namespace starlock
