#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"
#include "engine/Tweener.hpp"

namespace starlock {

/// An up-and-down mover with waits: it puts `platform` on `StartPoint`, waits `delayStart`
/// seconds of real time, then forever: waits `downWaitingDelay`, moves to `EndPoint` over
/// `timeMove` (slow start, fast arrival), waits `topWaitingDelay`, moves back linearly.
class MovePlatform1 final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MovePlatform1>& f) {
        f("platform", &MovePlatform1::platform).Doc("the platform moved");
        f("timeMove", &MovePlatform1::timeMove).Unit("s").Range(0, 600).Doc("time of each move");
        f("downWaitingDelay", &MovePlatform1::downWaitingDelay)
            .Unit("s")
            .Range(0, 600)
            .Doc("wait at the start point");
        f("topWaitingDelay", &MovePlatform1::topWaitingDelay)
            .Unit("s")
            .Range(0, 600)
            .Doc("wait at the end point");
        f("delayStart", &MovePlatform1::delayStart)
            .Unit("s")
            .Range(0, 600)
            .Doc("real time before the first cycle (it runs on while the game is paused)");
        f("StartPoint", &MovePlatform1::StartPoint).Doc("start of the trip");
        f("EndPoint", &MovePlatform1::EndPoint).Doc("end of the trip");
    }

    engine::Ref<engine::Transform> platform;
    float timeMove = 3.0f;
    float downWaitingDelay = 0.0f;
    float topWaitingDelay = 0.0f;
    /// Seconds of real time before the first cycle (it runs on while the game is paused).
    float delayStart = 0.0f;
    engine::Ref<engine::Transform> StartPoint, EndPoint;

    void Start() override;
    void OnDisable() override;

private:
    engine::Coroutine Run();
    engine::Tweener _cycle;
};

}  // namespace starlock
