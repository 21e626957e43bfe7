// The shapes of a EdgeCollider2D.
#include "engine/EdgeCollider2D.hpp"

#include <cmath>
#include <string>

#include "physics/Convert.hpp"
#include "physics/Shapes.hpp"

namespace engine {
using namespace physics;

// Checks the points, with a minimum of three for a loop and two otherwise, then copies them into
// one chain piece. RebuildCollider later adds the closing edge.
bool EdgeCollider2D::BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const {
    if (!physics::CheckPoints(points, loop ? 3 : 2, kMaxPoints, "an edge", error)) return false;
    ShapeSpec& s = AddShape(out);
    s.kind = ShapeSpec::Kind::Chain;
    s.points.assign(points.begin(), points.end());
    s.loop = loop;
    return true;
}

}  // namespace engine
