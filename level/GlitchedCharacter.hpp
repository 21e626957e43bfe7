#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

namespace starlock {

/// A second character-like object that grows in with the player during the vortex intro: its
/// scale eases every frame towards `targetScale`, which a grow-in sets to full size 0.5 s after
/// the vortex opens; 1 s later the scale is exactly 1. In a level without the intro it keeps
/// easing towards `targetScale` as placed ((0, 0, 0) shrinks it away).
class GlitchedCharacter final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GlitchedCharacter>& f) {
        f("maxScale", &GlitchedCharacter::maxScale).Unit("x").Range(0, 100).Doc("full scale of the grow-in");
        f("scaleSpeed", &GlitchedCharacter::scaleSpeed)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("rate of the easing, per second of game time");
        f("targetScale", &GlitchedCharacter::targetScale).Unit("x").Doc("scale the object eases towards");
    }

    /// Full scale of the grow-in.
    float maxScale = 1;
    /// Rate of the easing, per second of game time.
    float scaleSpeed = 1.5f;
    /// Scale the object eases towards.
    engine::Vector3 targetScale{0, 0, 0};

    /// The grow-in (timed sequence "GrowIn").
    engine::Coroutine GrowIn();

    void Update() override;
};

}  // namespace starlock
