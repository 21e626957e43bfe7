#pragma once
/// A hazard that hurts the player when a solid contact with the player begins.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Plays "dameSfx" and gives the standard hit (hearts, then knock-back away from this object)
/// when a solid contact with the player begins. Anything not named "Player" is ignored.
class HurtPlayerOnContact final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HurtPlayerOnContact>& f) {
        f("damageToGive", &HurtPlayerOnContact::damageToGive)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts taken per hit");
    }

    /// Hearts taken per hit.
    int damageToGive = 1;

    /// Hits the player.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
