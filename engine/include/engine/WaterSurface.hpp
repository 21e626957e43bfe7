#pragma once
/// A simple animated water body: a coloured block whose top edge rolls in waves. Its top centre
/// sits at the object's position; it is purely a visual (contacts are the colliders' business).

#include "engine/Renderer.hpp"

namespace engine {

class WaterSurface final : public Renderer {
public:
    static void Describe(Fields<WaterSurface>& f) {
        f("width", &WaterSurface::width).Unit("units").Range(0, 10000).Doc("width of the water");
        f("depth", &WaterSurface::depth)
            .Unit("units")
            .Range(0, 10000)
            .Doc("depth of the water below its surface");
        f("color", &WaterSurface::color).Doc("colour of the body of water");
        f("surfaceColor", &WaterSurface::surfaceColor).Doc("colour of the bright line along the top");
        f("waveHeight", &WaterSurface::waveHeight).Unit("units").Range(0, 100).Doc("wave amplitude");
        f("waveLength", &WaterSurface::waveLength).Unit("units").Range(0, 1000).Doc("wave length");
        f("waveSpeed", &WaterSurface::waveSpeed)
            .Unit("units/s")
            .Range(-1000, 1000)
            .Doc("wave speed, in game time");
    }

    /// World units.
    float width = 4;
    float depth = 2;
    Color color{0.15f, 0.45f, 0.85f, 0.75f};
    /// The bright line along the top.
    Color surfaceColor{0.7f, 0.9f, 1.0f, 0.9f};
    /// Wave amplitude, wave length (world units) and speed (world units per second of game time).
    float waveHeight = 0.08f;
    float waveLength = 1.5f;
    float waveSpeed = 1.0f;

    /// Height of the surface above the object's y at world x, now.
    float SurfaceOffset(float worldX) const;

    Bounds2D bounds() const override;
    void Draw(DrawList& out, const CameraView& view, int order) const override;
};

}  // namespace engine
