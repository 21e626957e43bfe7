#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// On a lever: while the lever is turned positive, spins `target` clockwise at `speed` degrees
/// per second; otherwise leaves it still.
class CheckRotation final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CheckRotation>& f) {
        f("speed", &CheckRotation::speed)
            .Unit("deg/s")
            .Range(-100000, 100000)
            .Doc("spin of `target` while the lever is turned positive");
        f("target", &CheckRotation::target).Doc("the object spun");
        f("speed1", &CheckRotation::speed1).Unit("deg/s").State().Doc("the spin in use this frame");
    }

    int speed = 90;
    engine::Ref<engine::Transform> target;
    /// The speed in use this frame (state).
    int speed1 = 0;

    void Update() override;
};

}  // namespace starlock
