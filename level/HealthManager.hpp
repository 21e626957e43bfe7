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
        f("hitGraceTime", &HealthManager::hitGraceTime)
            .Unit("s")
            .Range(0, 5)
            .Doc(
                "after a hit that costs a heart, hits cost none for this long (their knock-back still "
                "plays); 0: every hit counts. A hit of the whole health always counts");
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
    /// Seconds of game time after a hit that costs a heart during which further hits cost none
    /// (their knock-back still throws the player). 0: every hit counts. A hit of at least the
    /// maximum health (spikes that kill at once) always counts.
    float hitGraceTime = 0.0f;
    /// The death sequence has been started for this load of the level.
    bool isDead = false;
    /// The health bar; its fill shows currentHealth out of the maximum.
    engine::Ref<engine::Image> visualHealth;

    /// The most hearts a player has: the stored "HeathPlayer" (3 when not stored), and two more
    /// while the assist's extra hearts are on.
    static int MaxHealth();

    /// Takes `damageToGive` hearts, with no floor. Within hitGraceTime of the last hit that
    /// counted it takes nothing, unless the hit alone takes the maximum health. Returns whether
    /// the hit counted.
    bool HurtPlayer(int damageToGive);
    /// Takes `damageToGive` hearts whatever the grace window: for harm that is not a hit, such as
    /// drowning, which goes on for as long as the player stays in.
    void DrainHealth(int damageToGive);
    /// Seconds of game time left of the grace window after the last hit that counted (0 outside it).
    float HitGraceLeft() const;
    /// Back to the maximum.
    void FullHealth();
    /// Hearts left.
    int GetCurrentHealth() const { return currentHealth; }

    /// Full health before the first frame.
    void Start() override;
    /// Eases the bar and, once per frame, starts the death when the hearts are gone.
    void Update() override;

private:
    // Game time at which the grace window of the last counted hit ends.
    double _graceEnds = 0;
    bool _graceRunning = false;
};

}  // namespace starlock
