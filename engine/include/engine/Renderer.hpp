#pragma once
/// The base of everything that draws in the world: sprites, lines, particles, water.
/// The render module collects every enabled renderer when a frame is drawn (never in headless
/// runs unless a screenshot is asked for) and draws them by sortingOrder, then farther z first,
/// then hierarchy order.

#include <memory>

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/DrawList.hpp"
#include "engine/Fields.hpp"
#include "engine/Material.hpp"

namespace engine {

struct CameraView;

class Renderer : public Behaviour {
public:
    static void Describe(Fields<Renderer>& f) {
        f("sortingOrder", &Renderer::sortingOrder)
            .Unit("none")
            .Doc("draw order: lower orders draw first (behind)");
        f("material", &Renderer::sharedMaterial).Doc("material shared with other renderers (may be empty)");
    }

    /// Lower orders draw first (behind).
    int sortingOrder = 0;
    /// The material asset this renderer shares with others (may be empty).
    Asset<Material> sharedMaterial;

    /// The shared material when one is set; otherwise this renderer's own material, made on
    /// first use. Scroll `material()->mainTextureOffset` to move the texture.
    Material* material();
    const Material* materialOrNull() const;

    /// What the renderer covers in the world.
    virtual Bounds2D bounds() const = 0;
    /// True when the bounds overlap what the main camera shows.
    bool isVisible() const;

    /// Adds this renderer's draw commands for `view`. Called only when a frame is drawn.
    virtual void Draw(DrawList& out, const CameraView& view, int order) const = 0;

private:
    std::shared_ptr<Material> _ownMaterial;
};

}  // namespace engine
