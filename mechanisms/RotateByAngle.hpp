#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A pair of trap flaps: when the player steps into the zone, after `delayTime` the flaps swing
/// open over `durationTime`, `trap1` to -angle and `trap2` to +angle about z, and stay open.
class RotateByAngle final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RotateByAngle>& f) {
        f("trap1", &RotateByAngle::trap1);
        f("trap2", &RotateByAngle::trap2);
        f("durationTime", &RotateByAngle::durationTime);
        f("delayTime", &RotateByAngle::delayTime);
        f("angle", &RotateByAngle::angle);
    }

    engine::Ref<engine::Transform> trap1, trap2;
    float durationTime = 0.3f;
    float delayTime = 0.5f;
    /// Degrees.
    float angle = 90.0f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool _opening = false;
};

}  // namespace starlock
