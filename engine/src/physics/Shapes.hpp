#pragma once
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace engine::physics {
double SignedArea(std::span<const Vector2> pts);
bool IsConvex(const std::vector<Vector2>& pts);
/// No repeated points and no crossing edges.
bool IsSimple(const std::vector<Vector2>& pts);
/// Splits a simple outline (either winding) into convex CCW pieces of at most 8 vertices.
/// Checks an outline's point count (at least `minCount`, at most `maxCount`) and that every
/// point is finite; false with the reason in `error` ("a polygon needs at least 3 points, ...").
bool CheckPoints(const std::vector<Vector2>& pts, size_t minCount, size_t maxCount, const char* what,
                 std::string& error);
bool Decompose(std::vector<Vector2> pts, std::vector<std::vector<Vector2>>& out, std::string& error);
}  // namespace engine::physics
