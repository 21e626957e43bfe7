/*
 * Turns ItemGraphics every frame, scaled by frame time: 90 over 0.02 s gives 1.8 degrees.
 */
#include "mechanisms/Rotate_Object.hpp"

#include "engine/Time.hpp"

namespace starlock {

void Rotate_Object::Update() {
    if (ItemGraphics) ItemGraphics->Rotate(RotateSpeed * engine::Time::deltaTime);
}

}  // namespace starlock
