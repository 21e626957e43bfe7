#pragma once
/// A falling stone that breaks on hazards.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Removed when a solid contact begins with an object tagged "Dangers" (spikes, stakes, the
/// hazards a stone is meant to break on). It hurts the player only through the hazards its
/// object also carries.
class StoneFly final : public engine::Behaviour {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
