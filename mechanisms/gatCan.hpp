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
        f("Rope", &gatCan::Rope);
        f("pos1", &gatCan::pos1);
        f("speed", &gatCan::speed).State();
        f("n1", &gatCan::n1);
        f("pos2", &gatCan::pos2);
        f("time", &gatCan::time);
        f("target", &gatCan::target);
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
