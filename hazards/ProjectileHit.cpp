/*
 * Decides when a projectile is finished and ends it exactly once per flight. A behaviour binds its
 * flight once, restarts it for each use, then feeds it physics steps and hits. Step and Hit both
 * lead to Spend, which closes the flight and passes the object to the pool or to destruction.
 */
#include "hazards/ProjectileHit.hpp"

#include "engine/Objects.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EffectPool.hpp"
#include "hazards/ContentMgr.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

namespace {
void Blood(GameObject* projectile, const std::string& bloodEffect) {
    if (bloodEffect.empty()) return;
    Transform* t = projectile->transform();
    EffectPool::Show(bloodEffect, t->position(), t->rotation());
}
}  // namespace

bool ProjectileHit::Apply(GameObject* projectile, Collider2D* other, int damageToGive,
                          const std::string& bloodEffect, bool wallLayer) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!projectile || !go) return false;
    bool ended = false;
    if (go->CompareTag("Player")) {
        StandardHit::Apply(go, projectile, damageToGive, /*fromUp=*/true);
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("dameSfx");
        Blood(projectile, bloodEffect);
        ended = true;
    }
    const int layer = go->layer();
    // Skipped when the player was hit, so the effect shows once. Layer 12 always ends the
    // projectile; layer 31 does so only with wallLayer set.
    if (!ended && (layer == kBoxLayer || (wallLayer && layer == kWallLayer))) {
        Blood(projectile, bloodEffect);
        ended = true;
    }
    return ended;
}

ContentMgr* ProjectileHit::FindPool() {
    return FindObjectOfType<ContentMgr>();
}

void ProjectileHit::End(GameObject* projectile, ContentMgr* pool) {
    if (!projectile) return;
    if (pool)
        pool->Despaw(projectile, 0);
    else
        Destroy(projectile);
}

void ProjectileFlight::Bind(GameObject* projectile) {
    _body = projectile ? projectile->GetComponent<Rigidbody2D>() : nullptr;
    _pool = ProjectileHit::FindPool();
}

// Needed before each reuse: _spent stays true after a flight, and Step and Hit would ignore the
// projectile.
void ProjectileFlight::Restart(float lifetime) {
    _left = lifetime;
    _spent = false;
    if (Rigidbody2D* body = _body.Get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

Rigidbody2D* ProjectileFlight::Step(GameObject* projectile, float lifetime) {
    if (_spent) return nullptr;
    // The countdown runs from the value given to Restart; the argument here only switches it on.
    // With 0.05 seconds left and steps of 0.02, the third step brings it to -0.01 and ends the
    // flight.
    if (lifetime > 0) {
        _left -= Time::deltaTime;
        if (_left <= 0) {
            Spend(projectile);
            return nullptr;
        }
    }
    return _body.Get();
}

void ProjectileFlight::Hit(GameObject* projectile, Collider2D* other, int damageToGive,
                           const std::string& bloodEffect, bool wallLayer) {
    if (_spent) return;
    if (ProjectileHit::Apply(projectile, other, damageToGive, bloodEffect, wallLayer)) Spend(projectile);
}

void ProjectileFlight::Spend(GameObject* projectile) {
    // Set before the object is handed over, so a further hit in the same step returns early and
    // cannot give it back twice.
    _spent = true;
    ProjectileHit::End(projectile, _pool.Get());
}

}  // namespace starlock
