#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Sends `target` to `point1` and `point2` in turn: a new leg of `timeMove` seconds starts every
/// `timeDelay` seconds, whether or not the last one has ended.
class MoveForSecon final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoveForSecon>& f) {
        f("timeMove", &MoveForSecon::timeMove);
        f("timeDelay", &MoveForSecon::timeDelay);
        f("point1", &MoveForSecon::point1);
        f("point2", &MoveForSecon::point2);
        f("target", &MoveForSecon::target);
    }

    int timeMove = 2;
    float timeDelay = 3.0f;
    engine::Ref<engine::Transform> point1, point2, target;

    void Start() override;

private:
    engine::Coroutine Legs();
};

}  // namespace starlock
