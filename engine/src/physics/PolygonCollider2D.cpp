// The shapes of a PolygonCollider2D.
#include "engine/PolygonCollider2D.hpp"

#include <cmath>
#include <string>

#include "physics/Convert.hpp"
#include "physics/Shapes.hpp"

namespace engine {
using namespace physics;

bool PolygonCollider2D::BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const {
    _pieces = 0;
    // Splitting into convex pieces costs the cube of the points in the worst case: hence the cap.
    if (!physics::CheckPoints(points, 3, kMaxPoints, "a polygon", error)) return false;
    if (!physics::IsSimple(points)) {
        error = "the outline repeats a point or crosses itself";
        return false;
    }
    if (std::fabs(physics::SignedArea(points)) < 1e-6) {
        error = "the outline has no area (degenerate)";
        return false;
    }
    // The convex split depends on the outline only: kept until the outline changes, so a polygon
    // rebuilt in play (scaled, moved to another body) splits nothing and allocates nothing.
    if (_splitFrom.empty() || _splitFrom != points) {
        std::vector<std::vector<Vector2>> pieces;
        if (!physics::Decompose(points, pieces, error)) return false;
        _split = std::move(pieces);
        _splitFrom = points;
    }
    for (const auto& p : _split) AddShape(out).points.assign(p.begin(), p.end());
    _pieces = static_cast<int>(_split.size());
    return true;
}

}  // namespace engine
