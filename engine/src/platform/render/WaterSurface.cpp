/*
 * Draws water as thin vertical strips with a moving line along the top. Draw samples SurfaceOffset
 * at evenly spaced x positions and joins each sample to the one before, so the shape follows from
 * Time::time and the fields alone.
 */
#include "engine/WaterSurface.hpp"

#include <cmath>

#include "engine/Camera.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace engine {

float WaterSurface::SurfaceOffset(float worldX) const {
    if (waveLength <= 1e-4f) return 0;
    float k = 2 * Mathf::PI / waveLength;
    float t = static_cast<float>(Time::time);
    // Two waves of different lengths read as water rather than a sine ribbon.
    return waveHeight * (0.7f * std::sin(k * (worldX - waveSpeed * t)) +
                         0.3f * std::sin(2.3f * k * worldX + 1.7f * waveSpeed * t));
}

Bounds2D WaterSurface::bounds() const {
    Vector3 p = transform()->position();
    float hw = std::fabs(width) * 0.5f;
    // The wave weights 0.7 and 0.3 add up to 1, so the surface stays within waveHeight of p.y.
    return {{p.x - hw, p.y - std::fabs(depth)}, {p.x + hw, p.y + std::fabs(waveHeight)}};
}

void WaterSurface::Draw(DrawList& out, const CameraView& view, int order) const {
    if (width <= 0 || depth <= 0) return;
    Vector3 p = transform()->position();
    float left = p.x - width * 0.5f, bottom = p.y - depth;
    // Eight strips per world unit: width 10 gives 80. Narrow water still gets 4, and beyond 32
    // units the strips grow wider instead.
    int columns = std::clamp(static_cast<int>(width * 8), 4, 256);
    float step = width / columns;
    DrawCommand body;
    body.kind = DrawCommand::Kind::Rect;
    body.layer = 0;
    body.order = order;
    body.color = color;
    DrawCommand line;
    line.kind = DrawCommand::Kind::Line;
    line.layer = 0;
    line.order = order;
    line.color = surfaceColor;
    line.width = std::max(2.0f, 0.05f * view.pixelsPerUnit());
    Vector2 prev;
    for (int i = 0; i <= columns; ++i) {
        float x = left + i * step;
        Vector2 top = view.WorldToScreen({x, p.y + SurfaceOffset(x)});
        if (i > 0) {
            Vector2 low = view.WorldToScreen({x, bottom});
            // Screen y grows downwards, so the smaller value is the higher of the strip's two
            // edges.
            float y = std::min(prev.y, top.y);
            body.dst = {prev.x, y, top.x - prev.x + 0.5f, low.y - y};
            out.Add(body);
            line.a = prev;
            line.b = top;
            out.Add(line);
        }
        prev = top;
    }
}

}  // namespace engine
