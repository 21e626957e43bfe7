#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A winch: while crank `M1` or `M2` is turned positive the rope rises at `time` units per
/// second, otherwise it sinks, stopping at `pos2` (top) and `pos1` (bottom); the pulley `target`
/// turns by -speed degrees each physics step. `M1` is held at its starting local position, so
/// it can only turn.
class MoveItem final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoveItem>& f) {
        f("M1", &MoveItem::M1).Doc("first crank: turned positive, it raises the rope");
        f("M2", &MoveItem::M2).Doc("second crank, as the first");
        f("pos1", &MoveItem::pos1).Doc("bottom stop of the rope");
        f("pos2", &MoveItem::pos2).Doc("top stop of the rope");
        f("Rope", &MoveItem::Rope).Doc("the rope moved");
        f("target", &MoveItem::target).Doc("the pulley spun with the rope");
        f("time", &MoveItem::time).Unit("units/s").Range(0, 1000).Doc("rope speed");
        f("speed", &MoveItem::speed).Unit("units/s").State().Doc("current signed rope speed");
        f("temp", &MoveItem::temp).Unit("units").State().Doc("M1's local position at start");
    }

    engine::Ref<engine::Transform> M1, M2, pos1, pos2, Rope, target;
    int time = 2;
    /// Current signed speed (state).
    int speed = 0;
    /// M1's local position at start (state).
    engine::Vector3 temp;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace starlock
