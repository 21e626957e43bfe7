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
        f("timeMove", &MoveForSecon::timeMove).Unit("s").Range(0, 600).Doc("time to reach the next point");
        f("timeDelay", &MoveForSecon::timeDelay)
            .Unit("s")
            .Range(0, 600)
            .Doc("time between the starts of two legs");
        f("point1", &MoveForSecon::point1).Doc("first end of the trip");
        f("point2", &MoveForSecon::point2).Doc("second end of the trip");
        f("target", &MoveForSecon::target).Doc("the object moved");
    }

    int timeMove = 2;
    float timeDelay = 3.0f;
    engine::Ref<engine::Transform> point1, point2, target;

    void Start() override;

private:
    engine::Coroutine Legs();
};

}  // namespace starlock
