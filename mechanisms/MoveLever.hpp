#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"
#include "engine/Tweener.hpp"

namespace starlock {

/// A lever that sends a rope up to `pos2` while it is turned positive and down to `pos1`
/// otherwise, each move a tween of `time` seconds; turning the lever over sends it the other way
/// from wherever it is.
class MoveLever final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoveLever>& f) {
        f("Rope", &MoveLever::Rope).Doc("the rope moved");
        f("pos1", &MoveLever::pos1).Doc("where the rope rests");
        f("pos2", &MoveLever::pos2).Doc("where the lever pulls the rope");
        f("time", &MoveLever::time).Unit("s").Range(0, 600).Doc("time of one move");
    }

    engine::Ref<engine::Transform> Rope;
    engine::Ref<engine::Transform> pos1, pos2;
    /// Seconds of one move.
    int time = 2;

    void Update() override;

private:
    bool _aimed = false;
    bool _up = false;
    engine::Tweener _move;
};

}  // namespace starlock
