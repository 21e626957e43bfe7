/*
 * Slides a row of chain links sideways and hides those outside the span between two wheels. While
 * the behaviour is enabled, its hook holds a lambda that passes a direction to the handler. The
 * handler turns that into a signed step, the step shifts the links, and each shift ends by
 * refreshing which links show.
 */
#include "mechanisms/FixedWheelController.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

void FixedWheelController::OnEnable() {
    OnElevatorMovement = [this](engine::Vector2 dir) { OnElevatorMoving(dir); };
    UpdateChain();
}

void FixedWheelController::OnDisable() {
    OnElevatorMovement = nullptr;
}

void FixedWheelController::OnElevatorMoving(engine::Vector2 dir) {
    if (!isLeft) return;
    // The chain keeps pace with the platforms at any frame rate: movingSpeed per 1/60 s.
    const float step = movingSpeed * engine::Time::deltaTime * 60.0f;
    // With movingSpeed 0.03 and a frame of 1/30 s the step is 0.06; a dir.y of exactly 0 counts as
    // down.
    UpdateChainsPosition(dir.y > 0 ? step : -step);
}

void FixedWheelController::UpdateChainsPosition(float speed) {
    for (const auto& link : chains) {
        if (engine::GameObject* go = link.Get()) {
            engine::Transform* t = go->transform();
            engine::Vector3 p = t->position();
            // Hidden links move too, so one that slides back between the wheels reappears in its
            // place.
            p.x += speed;
            t->SetPosition(p);
        }
    }
    UpdateChain();
}

void FixedWheelController::UpdateChain() {
    engine::GameObject* right = fixedWheelRight.Get();
    if (!right) {
        if (!_warned && !chains.empty())
            engine::Log::Warning("FixedWheelController on '" + transform()->Path() +
                                 "' has no fixedWheelRight, so its chain is neither shown nor hidden");
        _warned = true;
        return;
    }
    const float a = transform()->position().x;
    const float b = right->transform()->position().x;
    // Sorting the two x values lets the wheels stand either way round.
    const float lo = std::min(a, b), hi = std::max(a, b);
    for (const auto& link : chains) {
        if (engine::GameObject* go = link.Get()) {
            const float x = go->transform()->position().x;
            const bool show = x >= lo && x <= hi;
            if (go->activeSelf() != show) go->SetActive(show);
        }
    }
}

}  // namespace starlock
