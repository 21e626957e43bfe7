#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// On a lever (the hinged handle's own object): plays `overSound` each time the lever goes over
/// from leaning one way to leaning the other, read from its world angle each frame. It counts as
/// over once it leans more than `deadAngle` degrees past upright, so a handle wobbling about
/// upright clacks once, not every frame. Nothing plays for where it starts or while paused.
class LeverSounds final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LeverSounds>& f) {
        f("overSound", &LeverSounds::overSound);
        f("deadAngle", &LeverSounds::deadAngle).Range(0, 45);
    }

    /// Sound name played as the lever goes over, either way (empty: none).
    std::string overSound = "leverOver";
    /// Degrees past upright the handle must lean before it counts as gone over.
    float deadAngle = 3;

    void Start() override;
    void Update() override;

private:
    /// +1 leaning counter-clockwise (turned positive), -1 clockwise, 0 not yet known.
    int Side() const;
    int _side = 0;
};

}  // namespace starlock
