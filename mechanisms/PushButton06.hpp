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
        f("target", &PushButton06::target).Doc("the object moved");
        f("pushUP", &PushButton06::pushUP).Doc("the button whose press moves it");
        f("moveSpeed", &PushButton06::moveSpeed).Unit("units/s").Range(0, 1000).Doc("speed of `target`");
        f("EndPoint", &PushButton06::EndPoint).Doc("place while the button is pressed");
        f("StartPoint", &PushButton06::StartPoint).Doc("place while it is released");
    }

    engine::Ref<engine::Transform> target;
    engine::Ref<PushButtonUp> pushUP;
    float moveSpeed = 3.0f;
    engine::Ref<engine::Transform> EndPoint, StartPoint;

    void Update() override;
};

}  // namespace starlock
