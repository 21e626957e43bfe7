#pragma once
/// Scrolls a material's main texture sideways.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Renderer.hpp"

namespace starlock {

/// Every frame sets the main texture offset of `_renderer`'s material to (game time ×
/// `scrollSpeed` wrapped into [0, 1), the y it had at start), and puts the start offset back when
/// disabled. A shared material scrolls on every renderer that uses it.
class OffsetScroller final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<OffsetScroller>& f) {
        f("scrollSpeed", &OffsetScroller::scrollSpeed)
            .Unit("1/s")
            .Range(-1000, 1000)
            .Doc("texture widths per second of game time");
        f("savedOffset", &OffsetScroller::savedOffset)
            .Unit("none")
            .State()
            .Doc("the material's offset at start (texture sizes)");
        f("_renderer", &OffsetScroller::_renderer)
            .Doc("whose material scrolls (this object's renderer when not set)");
    }

    /// Texture widths per second of game time.
    float scrollSpeed = 0.1f;
    /// The material's offset at start (texture sizes).
    engine::Vector2 savedOffset;
    /// Whose material scrolls (this object's renderer when not set).
    engine::Ref<engine::Renderer> _renderer;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool _saved = false;
};

}  // namespace starlock
