#pragma once
/// A background that slides to the left and wraps by one tile.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Every frame adds `speed` to `pos` (per 60 Hz frame; other frame lengths in proportion); when
/// `pos` is then below -`tileSize` it adds `tileSize`, and the object's world x is set to `pos`.
/// Only leftward motion wraps. A tile size of 0 or less never wraps.
class BackgroundScroll final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BackgroundScroll>& f) {
        f("speed", &BackgroundScroll::speed)
            .Unit("units/frame")
            .Range(-1000, 1000)
            .Doc("x per 60 Hz frame (negative moves left)");
        f("current", &BackgroundScroll::current).Doc("the background moved (this one when not set)");
        f("tileSize", &BackgroundScroll::tileSize)
            .Unit("units")
            .Range(0, 100000)
            .Doc("world width after which the position wraps");
        f("pos", &BackgroundScroll::pos).Unit("units").State().Doc("the current x");
    }

    /// World units of x per 60 Hz frame (negative moves left).
    float speed = -0.01f;
    /// The background moved (this one when not set).
    engine::Ref<BackgroundScroll> current;
    /// World width after which the position wraps.
    float tileSize = 19.2f;
    /// The current x.
    float pos = 0;

    void Update() override;
};

}  // namespace starlock
