// The shapes of a CircleCollider2D.
#include "engine/CircleCollider2D.hpp"

#include <cmath>
#include <string>

#include "physics/Convert.hpp"
#include "physics/Shapes.hpp"

namespace engine {
using namespace physics;

// Checks the radius and appends one circle piece, or sets the error and leaves the list alone. A
// circle has no points, so it takes no recycled list from AddShape.
bool CircleCollider2D::BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const {
    if (!(radius > 0) || !std::isfinite(radius)) {
        error = "radius must be a finite number > 0, found " + Num(radius);
        return false;
    }
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Circle;
    s.radius = radius;
    out.push_back(std::move(s));
    return true;
}

}  // namespace engine
