#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Rolls `ItemGraphics` back and forth between the x of `point1` (left) and `point2` (right),
/// spinning as it goes. The speeds are read at the start and at the two ends only.
class MoveRotate final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoveRotate>& f) {
        f("speedRotate", &MoveRotate::speedRotate).Unit("deg/s").Range(0, 100000).Doc("spin while it moves");
        f("speedMove", &MoveRotate::speedMove).Unit("units/s").Range(0, 1000).Doc("speed along x");
        f("point1", &MoveRotate::point1).Doc("first end of the trip");
        f("point2", &MoveRotate::point2).Doc("second end of the trip");
        f("ItemGraphics", &MoveRotate::ItemGraphics).Doc("the drawn part that spins");
        f("move", &MoveRotate::move).Unit("units/s").State().Doc("current signed speed along x");
        f("rotate", &MoveRotate::rotate).Unit("deg/s").State().Doc("current spin");
    }

    /// Degrees per second.
    int speedRotate = 180;
    /// Units per second.
    int speedMove = 2;
    engine::Ref<engine::Transform> point1, point2;
    engine::Ref<engine::Transform> ItemGraphics;
    /// Current signed speed along x, and spin (state).
    int move = 0;
    int rotate = 0;

    void Start() override;
    void Update() override;
};

}  // namespace starlock
