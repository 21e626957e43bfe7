#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// A marker that holds references to a level's bound colliders; it does nothing at run time.
class DisableBoundCollision final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DisableBoundCollision>& f) {
        f("bounds", &DisableBoundCollision::bounds)
            .Doc("the level's bound colliders (nothing reads them at run time)");
    }

    std::vector<engine::Ref<engine::GameObject>> bounds;
};

}  // namespace starlock
