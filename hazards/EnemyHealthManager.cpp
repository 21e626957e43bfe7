/*
 * Gathers damage as it comes and settles death in one place, FixedUpdate. giveDamage and a
 * "Dangers" contact only change enemyHealth; the next physics step that finds it at 0 or below
 * sets _dead and runs the effect, score and removal.
 */
#include "hazards/EnemyHealthManager.hpp"

#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "hazards/ContentMgr.hpp"
#include "meta/ScoreManager.hpp"

namespace starlock {

using namespace engine;

void EnemyHealthManager::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
}

void EnemyHealthManager::giveDamage(int damageToGive) {
    if (_dead) return;
    // From 4 points, two hits of 3 before the next physics step leave -2 and still cause one
    // death.
    enemyHealth -= damageToGive;
    StartCoroutine(Flash(), "Flash");
}

void EnemyHealthManager::FixedUpdate() {
    // Removal waits for the end of the frame, and a frame may run several physics steps: the
    // flag keeps it to one death.
    if (enemyHealth > 0 || _dead) return;
    _dead = true;
    StopCoroutine("Flash");
    // The flash may have been stopped on a hidden step, so the picture is shown again.
    ShowGraphics(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("enemyDeath");
    if (!deathEffect.empty()) {
        ContentMgr* pool = ContentMgr::Instance();
        // The request also yields null when the key is at its cap; the death carries on without
        // the effect.
        if (!pool || !pool->GetItem(deathEffect, transform()->position(), transform()->rotation()))
            Log::Warning("EnemyHealthManager on " + gameObject()->name + ": no effect \"" + deathEffect +
                         "\" in the content pool");
    }
    ScoreManager::AddPoints(pointsOnDeath);
    Destroy(gameObject());
    if (PlayerController* p = player.Get(); p && !p->gameObject()->IsDestroying()) p->happy = true;
}

void EnemyHealthManager::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Dangers")) enemyHealth = 0;
}

void EnemyHealthManager::ShowGraphics(bool shown) {
    GameObject* graphics = EnnemyGraphics.Get();
    if (!graphics) return;
    if (auto* r = graphics->GetComponent<SpriteRenderer>()) r->SetEnabled(shown);
}

Coroutine EnemyHealthManager::Flash() {
    // Three blinks: hidden, shown, hidden, shown, hidden, shown.
    for (int i = 0; i < 5; ++i) {
        // Steps 0, 2 and 4 hide, 1 and 3 show; the loop ends hidden after 5 × 0.1 = 0.5 s by
        // default, hence the closing call.
        ShowGraphics(i % 2 == 1);
        co_await WaitForSeconds{_lengthOfTimeToFlash};
    }
    ShowGraphics(true);
}

}  // namespace starlock
