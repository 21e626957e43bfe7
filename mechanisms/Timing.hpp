#pragma once
// Durations from scene data, made safe for tweens and waits.

#include <algorithm>
#include <cmath>

namespace starlock {

/// A duration in seconds from the scene: negative or non-finite values count as 0 (at once).
inline float Seconds(float value) {
    return std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}

}  // namespace starlock
