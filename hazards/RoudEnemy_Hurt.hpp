#pragma once
/// The rolling enemy's contact rule: stomped from above, it hurts the player otherwise.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

/// When a solid contact with the object named "Player" begins: if a contact point lies 0.5
/// units or more above the enemy's centre (as of the last physics step) the player has stomped
/// it: the enemy's EnemyHealthManager takes `damageToGiveToEnemy` and the player bounces up at
/// `bounceOnEnemy`. Otherwise the player is hurt: "dameSfx", `damageToGiveToPlayer` hearts and
/// the knock-back. A contact is judged once, and a stomp wins over a hurt when its points
/// disagree (the player landing on the enemy's shoulder). A contact with the object named
/// "BoundsDead" also damages the enemy. An enemy whose hit points are gone (stomped in this
/// step, dying in the next) neither hurts nor is stomped again.
class RoudEnemy_Hurt final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RoudEnemy_Hurt>& f) {
        f("damageToGiveToEnemy", &RoudEnemy_Hurt::damageToGiveToEnemy)
            .Unit("none")
            .Range(0, 1000000)
            .Doc("hit points a stomp (or the level's bounds) takes from the enemy");
        f("damageToGiveToPlayer", &RoudEnemy_Hurt::damageToGiveToPlayer)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts a side contact takes from the player");
        f("bounceOnEnemy", &RoudEnemy_Hurt::bounceOnEnemy)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("upward speed given to the player after a stomp");
        f("RoundEnemyPosY", &RoudEnemy_Hurt::RoundEnemyPosY)
            .Unit("units")
            .State()
            .Doc("the enemy's world y, taken every physics step");
        f("player", &RoudEnemy_Hurt::player).State().Doc("the player, found before the first frame");
    }

    /// Hit points a stomp (or the level's bounds) takes from the enemy.
    int damageToGiveToEnemy = 5;
    /// Hearts a side contact takes from the player.
    int damageToGiveToPlayer = 1;
    /// Upward speed given to the player after a stomp, units per second.
    float bounceOnEnemy = 8;
    /// The enemy's world y, taken every physics step.
    float RoundEnemyPosY = 0;
    /// The player, found before the first frame.
    engine::Ref<PlayerController> player;

    /// A contact point this high above the enemy's centre, or higher, is a stomp (world units).
    static constexpr float kStompHeight = 0.5f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void DamageEnemy();
};

}  // namespace starlock
