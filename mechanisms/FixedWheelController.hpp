#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// On a wheel of a rope elevator: the chain between this wheel and `fixedWheelRight`. The
/// elevators tell their wheel each step they move; the left wheel (`isLeft`) then slides its
/// chain links sideways (left while the left platform sinks, right while it rises) and shows
/// only the links that lie between the two wheels.
class FixedWheelController final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FixedWheelController>& f) {
        f("chains", &FixedWheelController::chains)
            .Doc("the links of the chain between this wheel and the right-hand wheel");
        f("fixedWheelRight", &FixedWheelController::fixedWheelRight)
            .Doc("the right-hand wheel; links beyond it (or left of this wheel) are hidden");
        f("isLeft", &FixedWheelController::isLeft).Doc("only the left wheel moves its chain");
        f("movingSpeed", &FixedWheelController::movingSpeed)
            .Unit("units/frame")
            .Range(0, 10)
            .Doc("distance the links slide per elevator step, per frame at 60 Hz (scaled by the frame time)");
    }

    /// The links of the chain between this wheel and the right-hand wheel.
    std::vector<engine::Ref<engine::GameObject>> chains;
    /// The right-hand wheel; links beyond it (or left of this wheel) are hidden.
    engine::Ref<engine::GameObject> fixedWheelRight;
    /// Only the left wheel moves its chain.
    bool isLeft = false;
    /// World units the links slide per step of the elevator, per frame at 60 Hz (scaled by the
    /// frame time).
    float movingSpeed = 0.03f;

    /// What the elevators call when they move, with their direction (up or down). Set while
    /// this controller is enabled; empty otherwise.
    std::function<void(engine::Vector2)> OnElevatorMovement;

    /// The hook's own handler: slides the chain (left wheel only) by movingSpeed, to the right
    /// when `dir` points up, to the left otherwise.
    void OnElevatorMoving(engine::Vector2 dir);
    /// Moves every link along world X by `speed` units, then UpdateChain().
    void UpdateChainsPosition(float speed);
    /// Shows exactly the links whose world X lies between this wheel and fixedWheelRight (ends
    /// included). Without fixedWheelRight the links are left as they are.
    void UpdateChain();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _warned = false;
};

}  // namespace starlock
