#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A rope worked by another lever `n1`, as CanGat1 works its own, that also turns a pulley
/// `target` by -speed degrees each frame (clockwise while the rope rises). Without `n1` it does
/// nothing.
class gatCan final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<gatCan>& f) {
        f("Rope", &gatCan::Rope).Doc("the rope");
        f("pos1", &gatCan::pos1).Doc("lowest rope height");
        f("speed", &gatCan::speed).Unit("units/s").State().Doc("current signed rope speed");
        f("n1", &gatCan::n1).Doc("the lever read");
        f("pos2", &gatCan::pos2).Doc("highest rope height");
        f("time", &gatCan::time).Unit("units/s").Range(0, 1000).Doc("rope speed");
        f("target", &gatCan::target).Doc("the pulley");
    }

    engine::Ref<engine::Transform> Rope;
    engine::Ref<engine::Transform> pos1;
    int speed = 0;
    /// The lever read.
    engine::Ref<engine::Transform> n1;
    engine::Ref<engine::Transform> pos2;
    int time = 2;
    /// The pulley.
    engine::Ref<engine::Transform> target;

    void Update() override;
};

}  // namespace starlock
