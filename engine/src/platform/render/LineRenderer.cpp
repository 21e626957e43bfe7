/*
 * Keeps a polyline and adds one Line command per segment to a DrawList. Drawing and bounds() both
 * read points through WorldPoint, so they follow the same choice of world or local space. Indexes
 * outside the list are ignored on write and read as a zero vector.
 */
#include "engine/LineRenderer.hpp"

#include "engine/Camera.hpp"
#include "engine/Transform.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    points.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[static_cast<size_t>(index)] : Vector3{};
}

Vector3 LineRenderer::WorldPoint(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds2D LineRenderer::bounds() const {
    if (points.empty()) {
        Vector2 at = transform()->position();
        return {at, at};
    }
    // Starting inverted lets the first point set both corners.
    Bounds2D b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int i = 0; i < positionCount(); ++i) {
        Vector2 p = WorldPoint(i);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    float h = width * 0.5f;
    b.min -= Vector2{h, h};
    b.max += Vector2{h, h};
    return b;
}

void LineRenderer::Draw(DrawList& out, const CameraView& view, int order) const {
    int n = positionCount();
    if (n < 2 || width <= 0) return;
    const Material* mat = materialOrNull();
    Color c = color;
    if (mat) c = {c.r * mat->color.r, c.g * mat->color.g, c.b * mat->color.b, c.a * mat->color.a};
    if (c.a <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Line;
    cmd.layer = 0;
    cmd.order = order;
    cmd.color = c;
    cmd.width = width * view.pixelsPerUnit();
    // Four looped points give 4 segments, the last joining point 3 to point 0 through the modulo.
    // Two points stay one segment, since closing them would draw it twice.
    int segments = loop && n > 2 ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        Vector3 a = WorldPoint(i), b = WorldPoint((i + 1) % n);
        // Drops only the segments that touch a non-finite point.
        if (!a.IsFinite() || !b.IsFinite()) continue;
        cmd.a = view.WorldToScreen(a);
        cmd.b = view.WorldToScreen(b);
        out.Add(cmd);
    }
}

}  // namespace engine
