#pragma once
/// The player's hearts for one load of a level scene.

#include "engine/Fields.hpp"
#include "engine/Image.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

/// Keeps the player's health, eases the health bar toward it and starts the level controller's
/// death sequence once it reaches zero. Hazards reach it through Instance().
class HealthManager final : public SingletonBehaviour<HealthManager> {
public:
    static void Describe(engine::Fields<HealthManager>& f) {
        f("currentHealth", &HealthManager::currentHealth)
            .Unit("hearts")
            .State()
            .Doc("hearts left; below 0 for the rest of the frame in which a hit lands");
        f("healthBarSpeed", &HealthManager::healthBarSpeed)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("rate of the health bar's easing, per second of game time");
        f("isDead", &HealthManager::isDead)
            .State()
            .Doc("the death sequence has started for this load of the level");
        f("visualHealth", &HealthManager::visualHealth)
            .Doc("the health bar; its fill shows currentHealth out of the maximum");
        f.Method("FullHealth", &HealthManager::FullHealth);
    }

    /// Hearts left; may go below 0 for the rest of the frame in which a hit lands.
    int currentHealth = 0;
    /// Rate of the health bar's easing, per second of game time.
    float healthBarSpeed = 5.0f;
    /// The death sequence has been started for this load of the level.
    bool isDead = false;
    /// The health bar; its fill shows currentHealth out of the maximum.
    engine::Ref<engine::Image> visualHealth;

    /// The most hearts a player has: the stored "HeathPlayer" (3 when not stored), and two more
    /// while the assist's extra hearts are on.
    static int MaxHealth();

    /// Takes `damageToGive` hearts. No floor and no invulnerability: every hit counts.
    void HurtPlayer(int damageToGive);
    /// Back to the maximum.
    void FullHealth();
    /// Hearts left.
    int GetCurrentHealth() const { return currentHealth; }

    /// Full health before the first frame.
    void Start() override;
    /// Eases the bar and, once per frame, starts the death when the hearts are gone.
    void Update() override;
};

}  // namespace starlock
