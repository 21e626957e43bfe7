#pragma once
// How levers are read, and the rope speed that lever-driven ropes share.

#include "engine/Transform.hpp"

namespace starlock {

/// A lever counts as turned positive when its world rotation, as a unit quaternion, has a z
/// component above 0 (counter-clockwise by 0..360 degrees); exactly 0 is not positive.
inline bool IsTurnedPositive(const engine::Transform* lever) {
    return lever && lever->rotation().z > 0.0f;
}
/// Turned negative: a z component below 0 (clockwise).
inline bool IsTurnedNegative(const engine::Transform* lever) {
    return lever && lever->rotation().z < 0.0f;
}

/// The signed speed of a lever rope this frame: up at `speed` while `raise`, down otherwise,
/// and 0 once the rope is at or past the limit it is heading for.
inline int RopeSpeed(bool raise, float ropeY, float lowY, float highY, int speed) {
    if (raise) return ropeY >= highY ? 0 : speed;
    return ropeY <= lowY ? 0 : -speed;
}

}  // namespace starlock
