#pragma once
#include "engine/Collider2D.hpp"

namespace engine {

/// An open chain of segments (ground lines). Two or more points; consecutive points must differ.
/// Edges are one-sided in neither direction: bodies collide from both sides.
class EdgeCollider2D final : public Collider2D {
public:
    /// The most points a chain may have (one fixture per segment).
    static constexpr std::size_t kMaxPoints = 4096;
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
    /// Close the chain back to the first point.
    bool loop = false;

    static void Describe(Fields<EdgeCollider2D>& f) {
        f("points", &EdgeCollider2D::points)
            .Unit("units")
            .Doc("points of the chain, in the object's local space");
        f("loop", &EdgeCollider2D::loop).Doc("close the chain back to the first point");
    }
    void SetPoints(std::vector<Vector2> p) {
        points = std::move(p);
        Rebuild();
    }

protected:
    bool BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const override;
};

}  // namespace engine
