#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

/// A hinged piece that tears loose the first time the player bumps into it or stands on it: the
/// HingeJoint2D on its own object is disabled and the piece falls free. Standing on it counts as
/// soon as the player's ground check finds it, so a jump pressed just before landing, which
/// springs off before the two bodies touch, still tears it loose.
class BreakHingeJoint final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BreakHingeJoint>& f) {}

    void Start() override;
    /// Tears loose when the player's ground check (as the player ran it this step) overlaps one
    /// of the piece's colliders.
    void FixedUpdate() override;
    /// Compares the other object's name (not its tag) with "Player".
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void TearLoose();
    engine::Ref<PlayerController> _player;
};

}  // namespace starlock
