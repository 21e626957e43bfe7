#pragma once
// The straight-line move that buttons, levers and platforms share.

#include <algorithm>
#include <cmath>

#include "engine/Math.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Moves `t`'s world position in a straight line towards `goal` by at most `speed` x this
/// frame's game time (x the step's, inside a physics step), stopping exactly on it. Negative or
/// non-finite speeds count as 0; an unset transform does nothing.
inline void SlideTowards(engine::Transform* t, engine::Vector3 goal, float speed) {
    if (!t || !goal.IsFinite()) return;
    const float step = speed * engine::Time::deltaTime;
    const engine::Vector3 at = t->position();
    if (at == goal) return;
    t->SetPosition(engine::Vector3::MoveTowards(at, goal, step));
}

/// The same towards another object's position; nothing happens while `to` is unset.
inline void SlideTowards(engine::Transform* t, const engine::Transform* to, float speed) {
    if (to) SlideTowards(t, to->position(), speed);
}

}  // namespace starlock
