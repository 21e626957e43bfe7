#pragma once
/// An enemy's hit points, its damage flash and its death.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

/// Keeps an enemy's hit points. giveDamage is the only way to hurt an enemy; a solid contact with
/// anything tagged "Dangers" empties them. The physics step after they reach 0 or below the
/// enemy dies, once: "enemyDeath", `deathEffect` from the content pool, `pointsOnDeath` to the
/// score, the object removed at the end of the frame and the player's happy animation asked
/// for. However many physics steps that frame still runs, nothing scores or dies again.
class EnemyHealthManager final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyHealthManager>& f) {
        f("enemyHealth", &EnemyHealthManager::enemyHealth)
            .Unit("none")
            .Range(-1000000, 1000000)
            .Doc("hit points; the enemy dies at 0 or below");
        f("deathEffect", &EnemyHealthManager::deathEffect)
            .Doc("content pool key of the effect shown where the enemy dies (empty: none)");
        f("pointsOnDeath", &EnemyHealthManager::pointsOnDeath)
            .Unit("points")
            .Range(-1000000, 1000000)
            .Doc("points added to the level score when the enemy dies");
        f("_lengthOfTimeToFlash", &EnemyHealthManager::_lengthOfTimeToFlash)
            .Unit("s")
            .Range(0, 10)
            .Doc("game time of each step of the damage flash (three blinks: 5 steps)");
        f("player", &EnemyHealthManager::player)
            .State()
            .Doc("the player, found before the first frame; told when the enemy dies");
        f("EnnemyGraphics", &EnemyHealthManager::EnnemyGraphics)
            .Doc("the enemy's picture; its renderer is hidden and shown by the flash");
    }

    /// Hit points; the enemy dies at 0 or below.
    int enemyHealth = 4;
    /// Content pool key of the effect shown where the enemy dies (empty: none).
    std::string deathEffect;
    /// Points added to the level score when the enemy dies.
    int pointsOnDeath = 100;
    /// Seconds of game time of each step of the damage flash (three blinks: 5 steps).
    float _lengthOfTimeToFlash = 0.1f;
    /// The player, found before the first frame; told when the enemy dies.
    engine::Ref<PlayerController> player;
    /// The enemy's picture; its renderer is hidden and shown by the flash.
    engine::Ref<engine::GameObject> EnnemyGraphics;

    /// Takes `damageToGive` hit points (any amount; they may go below 0) and starts a flash. The
    /// death waits for the next physics step. A dead enemy takes no more damage.
    void giveDamage(int damageToGive);
    /// The enemy has died (its object goes at the end of that frame).
    bool IsDead() const { return _dead; }

    void Start() override;
    /// The death check.
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Coroutine Flash();
    void ShowGraphics(bool shown);
    bool _dead = false;
};

}  // namespace starlock
