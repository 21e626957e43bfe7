#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// One link of a conveyor: every physics step it moves along its own left axis at `moveSpeed`,
/// and when an object named "End" enters its trigger zone it jumps back to `startPos`. A row of
/// links makes an endless belt.
class ChainMove final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ChainMove>& f) {
        f("moveSpeed", &ChainMove::moveSpeed)
            .Unit("units/s")
            .Range(-1000, 1000)
            .Doc("speed along the link's own left axis");
        f("startPos", &ChainMove::startPos)
            .Doc("where the link jumps back to when an object named \"End\" enters");
    }

    float moveSpeed = 2.0f;
    engine::Ref<engine::Transform> startPos;

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
