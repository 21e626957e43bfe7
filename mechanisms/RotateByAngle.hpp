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
        f("trap1", &RotateByAngle::trap1).Doc("first trap turned");
        f("trap2", &RotateByAngle::trap2).Doc("second trap turned");
        f("durationTime", &RotateByAngle::durationTime).Unit("s").Range(0, 600).Doc("time of one turn");
        f("delayTime", &RotateByAngle::delayTime).Unit("s").Range(0, 600).Doc("wait before each turn");
        f("angle", &RotateByAngle::angle).Unit("deg").Range(-3600, 3600).Doc("angle of the turn");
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
