#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Remembers where `Object1` started; ResetPosition() (called from scene data) puts it back.
class ResetObjectsPositionL2 final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ResetObjectsPositionL2>& f) {
        f("Object1", &ResetObjectsPositionL2::Object1).Doc("object put back on a reset");
        f("Object1Position", &ResetObjectsPositionL2::Object1Position)
            .Unit("units")
            .Doc("position it is put back to");
        f.Method("ResetPosition", &ResetObjectsPositionL2::ResetPosition);
    }

    engine::Ref<engine::Transform> Object1;
    engine::Vector2 Object1Position;

    void Start() override;
    /// Back to the recorded x and y, with z = 0.
    void ResetPosition();
};

}  // namespace starlock
