#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A zone that, each time the player enters, tweens `ObjectMove` to `targetPosition` over
/// `durationTime`; the object does not come back.
class MoveObj final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoveObj>& f) {
        f("ObjectMove", &MoveObj::ObjectMove).Doc("the object moved");
        f("targetPosition", &MoveObj::targetPosition).Doc("where it is moved to");
        f("durationTime", &MoveObj::durationTime).Unit("s").Range(0, 600).Doc("time the move takes");
    }

    engine::Ref<engine::Transform> ObjectMove, targetPosition;
    float durationTime = 1.0f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
