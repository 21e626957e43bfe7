#pragma once
#include "engine/Collider2D.hpp"

namespace engine {

/// A simple polygon outline in local space (3 or more points, either winding). Convex outlines
/// of up to 8 points are one piece; larger or concave simple outlines are split into convex
/// pieces (ear clipping, then merged). Self-intersecting, degenerate (zero area, repeated
/// points) or non-finite outlines are rejected with a Log::Error naming the object.
class PolygonCollider2D final : public Collider2D {
public:
    /// The most points an outline may have (it is split into convex pieces when it is built).
    static constexpr std::size_t kMaxPoints = 256;
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Describe(Fields<PolygonCollider2D>& f) {
        f("points", &PolygonCollider2D::points)
            .Unit("units")
            .Doc("corners of the polygon, in the object's local space");
    }
    void SetPoints(std::vector<Vector2> p) {
        points = std::move(p);
        Rebuild();
    }
    /// Number of convex pieces simulated (0 when rejected).
    int pieceCount() const { return _pieces; }

protected:
    bool BuildShapes(std::vector<ShapeSpec>& out, std::string& error) const override;

private:
    mutable int _pieces = 0;
    mutable std::vector<Vector2> _splitFrom;           // the outline `_split` was made from
    mutable std::vector<std::vector<Vector2>> _split;  // its convex pieces
};

}  // namespace engine
