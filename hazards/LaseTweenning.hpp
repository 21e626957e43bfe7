#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A sweeping mount: turns `target` from the angles `start` to `end` over `time` seconds by the
/// shortest way, linearly, and back again, for ever.
class LaseTweenning final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LaseTweenning>& f) {
        f("start", &LaseTweenning::start).Unit("deg").Doc("world Euler angles at the start of the sweep");
        f("end", &LaseTweenning::end).Unit("deg").Doc("world Euler angles at its other end");
        f("target", &LaseTweenning::target).Doc("the object turned (a laser's mount)");
        f("time", &LaseTweenning::time)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time per sweep one way (0 holds the mount at `start`)");
    }

    /// World Euler angles (degrees) at the start of the sweep.
    engine::Vector3 start;
    /// World Euler angles (degrees) at its other end.
    engine::Vector3 end;
    /// The object turned (a laser's mount).
    engine::Ref<engine::Transform> target;
    /// Seconds of game time per sweep one way (> 0; 0 holds the mount at `start`).
    float time = 1;

    void Start() override;
};

}  // namespace starlock
