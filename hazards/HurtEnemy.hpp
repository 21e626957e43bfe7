#pragma once
/// A stomp zone: an enemy that enters it is damaged and the player bounces.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

/// A trigger zone (under the player's feet): when something tagged "Enemy" enters it, that
/// object's EnemyHealthManager takes `damageToGive` and the player's vertical speed becomes
/// `bounceOnEnemy` (its sideways speed is kept). An "Enemy" without an EnemyHealthManager is
/// left alone, with a warning, and the player does not bounce.
class HurtEnemy final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HurtEnemy>& f) {
        f("damageToGive", &HurtEnemy::damageToGive)
            .Unit("none")
            .Range(0, 1000000)
            .Doc("hit points taken from the enemy");
        f("bounceOnEnemy", &HurtEnemy::bounceOnEnemy)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("upward speed given to the player");
        f("player", &HurtEnemy::player).State().Doc("the player, found before the first frame");
    }

    /// Hit points taken from the enemy.
    int damageToGive = 5;
    /// Upward speed given to the player, units per second.
    float bounceOnEnemy = 8;
    /// The player, found before the first frame.
    engine::Ref<PlayerController> player;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
