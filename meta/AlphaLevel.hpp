#pragma once
/// Gives its sprite a fixed transparency (white at `newalpha`) before the first frame.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/SpriteRenderer.hpp"

namespace starlock {

class AlphaLevel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AlphaLevel>& f) {
        f("newalpha", &AlphaLevel::newalpha).Unit("fraction").Range(0, 1).Doc("opacity to apply");
    }

    /// The transparency to apply, 0..1.
    float newalpha = 1;

    void Start() override {
        if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, newalpha};
    }
};

}  // namespace starlock
