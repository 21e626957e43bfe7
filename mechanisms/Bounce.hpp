#pragma once
/// A bouncer (a spring, a mushroom) that throws the player or an enemy up into the air.

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

/// When a solid contact begins with something tagged "Player" or "Enemy", that body's vertical
/// speed becomes `jumpHeight` (its sideways speed is kept, so a running jump keeps its run), the
/// animator's trigger "Bounce" is set and "bounce" plays. An "Enemy" without a body of its own,
/// or one being removed, is not thrown (an enemy without a body gets a warning).
class Bounce final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Bounce>& f) {
        f("player", &Bounce::player).State().Doc("the level's player, found at creation");
        f("jumpHeight", &Bounce::jumpHeight).Unit("units/s").Range(0, 1000).Doc("upward speed given");
        f("myAnim", &Bounce::myAnim)
            .State()
            .Doc("its own animator (on its object or below), taken at creation; trigger \"Bounce\"");
    }

    /// The level's player, found at creation.
    engine::Ref<PlayerController> player;
    /// Upward speed given, units per second.
    float jumpHeight = 30;
    /// Its own animator (on its object or below), taken at creation; trigger "Bounce".
    engine::Ref<engine::Animator> myAnim;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Throw(engine::Rigidbody2D* body);
};

}  // namespace starlock
