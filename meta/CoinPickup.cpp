#include "meta/CoinPickup.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Objects.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SceneLoader.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EffectPool.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "level/LevelManager.hpp"
#include "level/PlayerController.hpp"
#include "meta/ScoreManager.hpp"

namespace starlock {

namespace {
// The player's body and its colliders may sit on different objects; either carries the
// controller.
bool CarriesPlayerController(engine::Collider2D* other) {
    if (!other) return false;
    if (other->GetComponent<PlayerController>()) return true;
    engine::Rigidbody2D* body = other->attachedRigidbody();
    return body && body->GetComponent<PlayerController>();
}
}  // namespace

void CoinPickup::Awake() {
    // The sparkle is made now, resting, and shown at the pickup.
    if (!starsParticle.empty()) EffectPool::Warm(starsParticle, 1);
    // Room for every star of a level, made while it loads: a pickup in play allocates nothing.
    if (LevelManager::activeStar.capacity() < 16) LevelManager::activeStar.reserve(16);
}

void CoinPickup::OnTriggerEnter2D(engine::Collider2D* other) {
    // The star object only goes away at the end of the frame; a second collider of the player
    // entering in the same step must not count the star twice.
    if (_taken || !CarriesPlayerController(other)) return;
    _taken = true;

    if (!starsParticle.empty())
        EffectPool::Show(starsParticle, transform()->position(), transform()->rotation());
    ScoreManager::AddPoints(pointToAdd);
    AudioManager::Instance()->Shot("star");
    EventDispatcherExtension::PostEvent(this, EventID::CollectStar);
    engine::Destroy(gameObject());
    LevelManager::activeStar.push_back(CoinID);
}

}  // namespace starlock
