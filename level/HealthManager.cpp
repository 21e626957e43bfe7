#include "level/HealthManager.hpp"

#include "engine/Math.hpp"
#include "engine/Time.hpp"
#include "level/LevelManager.hpp"
#include "meta/AssistMode.hpp"
#include "meta/GameData.hpp"

namespace starlock {

using namespace engine;

int HealthManager::MaxHealth() {
    return GameData::HeathPlayer() + AssistMode::ExtraHearts();
}

bool HealthManager::HurtPlayer(int damageToGive) {
    const bool killsAtOnce = damageToGive >= MaxHealth();
    if (HitGraceLeft() > 0 && !killsAtOnce) return false;
    currentHealth -= damageToGive;
    // Only a hit that counted opens a window: a crusher that squeezes every step costs one heart
    // per window, not one per step.
    if (hitGraceTime > 0 && damageToGive > 0) {
        _graceEnds = Time::time + static_cast<double>(hitGraceTime);
        _graceRunning = true;
    }
    return true;
}

void HealthManager::DrainHealth(int damageToGive) {
    currentHealth -= damageToGive;
}

float HealthManager::HitGraceLeft() const {
    if (!_graceRunning) return 0.0f;
    const double left = _graceEnds - Time::time;
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

void HealthManager::FullHealth() {
    currentHealth = MaxHealth();
}

void HealthManager::Start() {
    currentHealth = MaxHealth();
    isDead = false;
    _graceRunning = false;
}

void HealthManager::Update() {
    if (Image* bar = visualHealth.Get()) {
        // A stored maximum of 0 or less would make the fraction meaningless; show an empty bar.
        const int max = MaxHealth();
        const float target = max > 0 ? static_cast<float>(currentHealth) / static_cast<float>(max) : 0.0f;
        bar->fillAmount = Mathf::Lerp(bar->fillAmount, target, Time::deltaTime * healthBarSpeed);
    }
    // Tested once per frame: several hits in one frame cost several hearts but start one death.
    if (currentHealth <= 0 && !isDead) {
        currentHealth = 0;
        if (LevelManager* level = LevelManager::Instance()) level->Rewin();
        isDead = true;
    }
}

}  // namespace starlock
