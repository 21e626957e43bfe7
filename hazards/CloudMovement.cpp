/*
 * Adds a sine-shaped step to the object's height each frame, accumulating from wherever it stands
 * instead of storing a base height.
 */
#include "hazards/CloudMovement.hpp"

#include <cmath>

#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void CloudMovement::Update() {
    const float frames = Time::deltaTime * 60.0f;
    const float dy = std::sin(static_cast<float>(Time::time)) * scale * frames;
    transform()->Translate({0, dy, 0});
}

}  // namespace starlock
