#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Pins its object to the end of a ray: before the first frame it finds the object named
/// "rayEndPoint", becomes its child and moves onto it, and from then on follows it.
class parentess final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<parentess>& f) {
        f("endPoint", &parentess::endPoint).Doc("found by name before the first frame");
    }

    /// Found by name before the first frame.
    engine::Ref<engine::Transform> endPoint;

    void Start() override;
};

}  // namespace starlock
