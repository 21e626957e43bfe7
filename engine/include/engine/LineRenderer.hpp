#pragma once
/// Draws a polyline of constant width through a list of points (ropes, laser beams).

#include <vector>

#include "engine/Renderer.hpp"

namespace engine {

class LineRenderer final : public Renderer {
public:
    static void Describe(Fields<LineRenderer>& f) {
        f("points", &LineRenderer::points)
            .Unit("units")
            .Doc("the points, in world units (local units without useWorldSpace)");
        f("width", &LineRenderer::width).Unit("units").Range(0, 1000).Doc("line width");
        f("color", &LineRenderer::color).Doc("line colour");
        f("useWorldSpace", &LineRenderer::useWorldSpace)
            .Doc("points are in world space (off: in the object's local space)");
        f("loop", &LineRenderer::loop).Doc("joins the last point back to the first");
    }

    /// The points, in world units (or in the object's local space without useWorldSpace).
    std::vector<Vector3> points;
    /// Width in world units.
    float width = 0.1f;
    Color color = Color::white();
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;

    int positionCount() const { return static_cast<int>(points.size()); }
    /// Grows or shrinks the list; new points are at the origin.
    void SetPositionCount(int count);
    /// Sets one point; indexes outside the list are ignored.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { points = positions; }
    /// A point in world units, whatever useWorldSpace says.
    Vector3 WorldPoint(int index) const;

    Bounds2D bounds() const override;
    void Draw(DrawList& out, const CameraView& view, int order) const override;
};

}  // namespace engine
