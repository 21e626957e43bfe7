#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/PushButtonUp.hpp"

namespace starlock {

/// A follower with no zone of its own: every frame it slides `target` towards `EndPoint` while
/// the PushButtonUp `pushUP` is pressed and towards `StartPoint` while it is released, so one
/// button moves a second object on its own path at its own speed.
class PushButton06 final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PushButton06>& f) {
        f("target", &PushButton06::target);
        f("pushUP", &PushButton06::pushUP);
        f("moveSpeed", &PushButton06::moveSpeed);
        f("EndPoint", &PushButton06::EndPoint);
        f("StartPoint", &PushButton06::StartPoint);
    }

    engine::Ref<engine::Transform> target;
    engine::Ref<PushButtonUp> pushUP;
    float moveSpeed = 3.0f;
    engine::Ref<engine::Transform> EndPoint, StartPoint;

    void Update() override;
};

}  // namespace starlock
