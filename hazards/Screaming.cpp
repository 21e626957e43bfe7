/*
 * Splits a scream into an immediate sound and a delayed loss of hearts, which a coroutine carries
 * across the wait.
 */
#include "hazards/Screaming.hpp"

#include "engine/GameObject.hpp"
#include "framework/AudioManager.hpp"
#include "level/HealthManager.hpp"

namespace starlock {

using namespace engine;

void Screaming::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Player")) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("screamingZone");
    StartCoroutine(WaitingDelay(), "WaitingDelay");
}

Coroutine Screaming::WaitingDelay() {
    co_await WaitForSeconds{TimeToWait};
    // Looked up after the wait, so the damage goes to the manager present at that moment.
    if (HealthManager* health = HealthManager::Instance()) health->HurtPlayer(damageToGive);
}

}  // namespace starlock
