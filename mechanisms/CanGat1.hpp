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
        f("Rope", &CanGat1::Rope);
        f("pos1", &CanGat1::pos1);
        f("speed", &CanGat1::speed).State();
        f("pos2", &CanGat1::pos2);
        f("time", &CanGat1::time);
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
