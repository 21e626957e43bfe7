#include "hazards/Water.hpp"

#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "level/HealthManager.hpp"

namespace starlock {

using namespace engine;

void Water::Awake() {
    if (!player) player = GameObject::FindWithTag("Player");
}

void Water::Start() {
    StartCoroutine(WaterDelay(), "WaterDelay");
}

Coroutine Water::WaterDelay() {
    co_await WaitForSeconds{1.0f};
    check = true;
}

void Water::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    if (check)
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("water");
    // The step the player comes in is a step spent in the water too.
    OnTriggerStay2D(other);
}

void Water::OnTriggerStay2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Player")) return;
    // The player may have been made after the water (a revive, a level that spawns it).
    if (!player) player = go;
    playerPosY = player->transform()->position().y;
    waterPosY = transform()->position().y;
    distance = playerPosY - waterPosY;
    if (distance < 10) StartCoroutine(WaitingDelay(), "WaitingDelay");
}

Coroutine Water::WaitingDelay() {
    co_await WaitForSeconds{TimeToWait};
    HealthManager* health = HealthManager::Instance();
    // A drowning step that comes due after the player died takes nothing more. Drowning is no
    // hit that throws the player clear, so the grace window after a hit does not hold it off.
    if (health && !health->isDead) health->DrainHealth(damageToGive);
}

}  // namespace starlock
