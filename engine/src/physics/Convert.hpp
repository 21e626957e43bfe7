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
/// How far from the origin anything physical may be, in world units, once parent transforms are
/// composed (each number of a file may be in range while their product is not). Box2D asserts on
/// shapes and bodies far beyond this (time of impact, polygon centroids); levels are a few hundred
/// units across.
inline constexpr float kMaxWorldCoordinate = 1.0e5f;
inline bool InWorld(Vector2 v) {
    return Finite(v) && std::fabs(v.x) <= kMaxWorldCoordinate && std::fabs(v.y) <= kMaxWorldCoordinate;
}
/// A body position Box2D can take: NaN reads as 0 and anything beyond the bound is pulled back to
/// it (an infinite or NaN position breaks Box2D's broad phase).
inline b2Vec2 WorldSafe(b2Vec2 p) {
    auto clamp = [](float v) {
        return v != v ? 0.0f : std::fmax(-kMaxWorldCoordinate, std::fmin(kMaxWorldCoordinate, v));
    };
    return {clamp(p.x), clamp(p.y)};
}
inline float AngleSafe(float a) {
    return std::isfinite(a) ? a : 0.0f;
}
/// A number as error messages print it.
inline std::string Num(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

}  // namespace engine::physics
