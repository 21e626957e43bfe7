#include "hazards/ProjectileHit.hpp"

#include "engine/Objects.hpp"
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

}  // namespace starlock
