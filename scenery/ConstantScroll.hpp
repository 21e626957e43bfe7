#pragma once
/// Scrolls the scene's parallax scroller at a constant rate.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

namespace starlock {

/// Every frame scrolls the parallax scroller by `scrollVector` × the frame's game time.
class ConstantScroll final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ConstantScroll>& f) {
        f("scrollVector", &ConstantScroll::scrollVector)
            .Unit("units/s")
            .Range(-10000, 10000)
            .Doc("distance scrolled per second of game time");
    }

    /// World units scrolled per second of game time.
    engine::Vector2 scrollVector{1, 1};

    void Update() override;
};

}  // namespace starlock
