#pragma once
/// Layered backgrounds scrolled by a speed. Each layer is a tiled SpriteRenderer; a scroll slides
/// every layer's texture by its share of the amount and wraps it around, so a layer never runs
/// out and never shows a seam however far it scrolls.

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/SpriteRenderer.hpp"

namespace engine {

/// One layer of a parallax scroller.
struct ParallaxLayer final {
    /// The tiled sprite that scrolls. It should use its own material: renderers sharing a
    /// material asset scroll together.
    Ref<SpriteRenderer> renderer;
    /// Share of each scroll this layer takes (1 = all of it; far layers less).
    float speed = 1;

    static void Describe(Fields<ParallaxLayer>& f) {
        f("renderer", &ParallaxLayer::renderer).Doc("the tiled sprite that scrolls");
        f("speed", &ParallaxLayer::speed)
            .Unit("x")
            .Range(-100, 100)
            .Doc("share of each scroll this layer takes (1 = all of it; far layers less)");
    }
};

class ParallaxScroller final : public Behaviour {
public:
    static void Describe(Fields<ParallaxScroller>& f) {
        f("layers", &ParallaxScroller::layers).Doc("the layers that scroll");
        f("baseSpeed", &ParallaxScroller::baseSpeed)
            .Unit("x")
            .Range(-1000, 1000)
            .Doc("multiplies every scroll (texture units per world unit scrolled)");
    }

    std::vector<ParallaxLayer> layers;
    /// Multiplies every scroll (world units of texture per world unit scrolled).
    float baseSpeed = 1;

    /// The scroller most recently enabled, or null when none is.
    static ParallaxScroller* Instance();

    /// Slides every layer by `amount` × baseSpeed × its speed, in world units: a positive x moves
    /// the pictures to the left (as when the view moves right). A layer whose sprite is missing
    /// or has no width or height on an axis does not move on it (warned once per layer).
    /// Non-finite amounts are ignored.
    void Scroll(Vector2 amount);
    void Scroll(float x, float y) { Scroll(Vector2{x, y}); }
    float BaseSpeed() const { return baseSpeed; }
    void SetBaseSpeed(float value);

    /// Where layer `index` stands in its texture, in texture sizes, each component in [0, 1).
    Vector2 Phase(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Kept in double and wrapped after every scroll, so long runs lose no precision.
    struct LayerPhase {
        double x = 0, y = 0;
        bool warned = false;
    };
    std::vector<LayerPhase> _phases;
};

}  // namespace engine
