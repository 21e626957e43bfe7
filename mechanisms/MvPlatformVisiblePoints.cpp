/*
 * Builds a self-contained walker that owns its copy of the points, so later edits to the path do
 * not reach it.
 */
#include "mechanisms/MvPlatformVisiblePoints.hpp"

namespace starlock {

std::function<engine::Transform*()> MvPlatformVisiblePoints::GetPathEnumerator() const {
    std::vector<engine::Ref<engine::Transform>> points = Points;
    return [points, index = 0, step = 1]() mutable -> engine::Transform* {
        const int n = static_cast<int>(points.size());
        if (n == 0) return nullptr;
        engine::Transform* at = points[static_cast<size_t>(index)].Get();
        if (n > 1) {
            // With three points, at index 2 the step becomes -1 and the next index is 1.
            if (index + step < 0 || index + step >= n) step = -step;
            index += step;
        }
        return at;
    };
}

}  // namespace starlock
