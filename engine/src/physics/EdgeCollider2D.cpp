// The shapes of a EdgeCollider2D.
#include "engine/EdgeCollider2D.hpp"

#include <cmath>
#include <string>

#include "physics/Convert.hpp"
#include "physics/Shapes.hpp"

namespace engine {
using namespace physics;

bool EdgeCollider2D::BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const {
    if (points.size() < 2 || (loop && points.size() < 3)) {
        error = std::string("an edge needs at least ") + (loop ? "3" : "2") + " points, found " +
                std::to_string(points.size());
        return false;
    }
    if (points.size() > kMaxPoints) {
        error = "an edge takes at most " + std::to_string(kMaxPoints) + " points, found " +
                std::to_string(points.size());
        return false;
    }
    for (size_t i = 0; i < points.size(); ++i)
        if (!Finite(points[i])) {
            error = "point " + std::to_string(i) + " is not finite";
            return false;
        }
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Chain;
    s.points = points;
    s.loop = loop;
    out.push_back(std::move(s));
    return true;
}

}  // namespace engine
