/*
 * Adds a small spin to an object's current local rotation after each frame's updates.
 */
#include "mechanisms/PlanetMovement.hpp"

#include "engine/Math.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void PlanetMovement::LateUpdate() {
    // With the defaults, a 0.02 s frame gives 1000 * 0.02 * 0.02 = 0.4 degrees.
    const float degrees = rotationSpeed * Time::smoothDeltaTime * layerSpeed;
    Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * Quaternion::AxisAngle({0, 1, 0}, degrees));
}

}  // namespace starlock
