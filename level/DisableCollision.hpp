#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// Lets the player pass through this object: every frame the player's collider and this
/// object's collider ignore each other.
class DisableCollision final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DisableCollision>& f) {
        f("Player", &DisableCollision::Player)
            .Doc("the player, taken from the level controller before the first frame");
    }

    /// The player, taken from the level controller before the first frame.
    engine::Ref<engine::GameObject> Player;

    void Start() override;
    void Update() override;
};

}  // namespace starlock
