#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A lever that raises a rope while it is turned positive (counter-clockwise) and lowers it
/// otherwise, at `time` units per second, stopping at `pos2` (top) and `pos1` (bottom). The
/// player turns the lever through the hinge and body the scene gives it.
class CanGat1 final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CanGat1>& f) {
        f("Rope", &CanGat1::Rope).Doc("the rope moved by the lever");
        f("pos1", &CanGat1::pos1).Doc("lowest rope height");
        f("speed", &CanGat1::speed).Unit("units/s").State().Doc("the signed rope speed in use");
        f("pos2", &CanGat1::pos2).Doc("highest rope height");
        f("time", &CanGat1::time).Unit("units/s").Range(0, 1000).Doc("rope speed");
    }

    engine::Ref<engine::Transform> Rope;
    /// Lowest rope height.
    engine::Ref<engine::Transform> pos1;
    /// The signed speed in use (state).
    int speed = 0;
    /// Highest rope height.
    engine::Ref<engine::Transform> pos2;
    /// Rope speed in units per second.
    int time = 2;

    void Update() override;
};

}  // namespace starlock
