#pragma once
/// A hazard that hurts the player when the player enters its trigger zone.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Plays "dameSfx" and gives the standard hit (hearts, then knock-back away from this object)
/// when the player enters its trigger zone. Anything not named "Player" is ignored.
class HurtPlayerOnContactTrigger final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HurtPlayerOnContactTrigger>& f) {
        f("damageToGive", &HurtPlayerOnContactTrigger::damageToGive)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts taken per hit");
    }

    /// Hearts taken per hit.
    int damageToGive = 1;

    /// Hits the player.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
