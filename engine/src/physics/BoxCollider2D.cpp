// The shapes of a BoxCollider2D.
#include "engine/BoxCollider2D.hpp"

#include <cmath>
#include <string>

#include "physics/Convert.hpp"
#include "physics/Shapes.hpp"

namespace engine {
using namespace physics;

// Checks the size and rounding, then appends one polygon piece centred on the collider's own
// origin, its corners listed counter-clockwise: a size of {2, 1} spans (-1, -0.5) to (1, 0.5). The
// negated comparisons also reject NaN, and a failure appends nothing.
bool BoxCollider2D::BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const {
    if (!Finite(size) || !(size.x > 0) || !(size.y > 0)) {
        error = "size must be two finite numbers > 0, found [" + Num(size.x) + ", " + Num(size.y) + "]";
        return false;
    }
    if (!(edgeRadius >= 0) || !std::isfinite(edgeRadius)) {
        error = "edgeRadius must be >= 0, found " + Num(edgeRadius);
        return false;
    }
    ShapeSpec& s = AddShape(out);
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    s.points.assign({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
    s.radius = edgeRadius;
    return true;
}

}  // namespace engine
