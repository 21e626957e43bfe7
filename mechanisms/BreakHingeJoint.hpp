#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// A hinged piece that tears loose the first time the player bumps into it: the HingeJoint2D
/// on its own object is disabled and the piece falls free.
class BreakHingeJoint final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BreakHingeJoint>& f) {}

    /// Compares the other object's name (not its tag) with "Player".
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
