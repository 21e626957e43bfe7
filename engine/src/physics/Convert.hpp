#pragma once
// Conversions between the engine's values and Box2D's, shared by the physics sources.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Math.hpp"
#include "engine/Transform.hpp"

namespace engine::physics {

inline b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 V(b2Vec2 v) {
    return {v.x, v.y};
}
inline bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
/// A transform's world turn about z, in radians as Box2D wants it.
inline float AngleOf(const Transform* t) {
    return t->rotation().EulerZDegrees() * Mathf::Deg2Rad;
}
/// A number as error messages print it.
inline std::string Num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

}  // namespace engine::physics
