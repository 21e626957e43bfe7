/*
 * Settles on a valid starting point once, then slides towards it each physics step and picks the
 * next point on arrival.
 */
#include "mechanisms/MovingPlatform.hpp"

#include "engine/Log.hpp"
#include "mechanisms/Slide.hpp"

namespace starlock {

void MovingPlatform::Awake() {
    const int count = static_cast<int>(points.size());
    if (count == 0) {
        engine::Log::Warning("MovingPlatform on '" + transform()->Path() + "' has no points; it stays still");
        return;
    }
    // The index comes from scene data, so it is checked before it is used on the vector.
    if (pointSelection < 0 || pointSelection >= count) {
        engine::Log::Warning("MovingPlatform on '" + transform()->Path() + "': pointSelection " +
                             std::to_string(pointSelection) + " is not a point; it starts from point 0");
        pointSelection = 0;
    }
    currentPoint = points[static_cast<size_t>(pointSelection)];
}

void MovingPlatform::FixedUpdate() {
    if (!platform || !currentPoint || points.empty()) return;
    SlideTowards(platform, currentPoint.Get(), moveSpeed);
    if ((platform->position() - currentPoint->position()).magnitude() < 1e-5f) {
        // With three points, index 2 gives (2 + 1) % 3 = 0; a single point keeps selecting itself.
        pointSelection = (pointSelection + 1) % static_cast<int>(points.size());
        currentPoint = points[static_cast<size_t>(pointSelection)];
    }
}

}  // namespace starlock
