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
        f("speedRotate", &MoveRotate::speedRotate);
        f("speedMove", &MoveRotate::speedMove);
        f("point1", &MoveRotate::point1);
        f("point2", &MoveRotate::point2);
        f("ItemGraphics", &MoveRotate::ItemGraphics);
        f("move", &MoveRotate::move).State();
        f("rotate", &MoveRotate::rotate).State();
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
