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

void HealthManager::HurtPlayer(int damageToGive) {
    currentHealth -= damageToGive;
}

void HealthManager::FullHealth() {
    currentHealth = MaxHealth();
}

void HealthManager::Start() {
    currentHealth = MaxHealth();
    isDead = false;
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
