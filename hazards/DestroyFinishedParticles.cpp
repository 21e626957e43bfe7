/*
 * Polls a particle system each frame and removes the object once it stops or leaves view; OnEnable
 * clears the remembered visibility so a reused effect starts afresh.
 */
#include "hazards/DestroyFinishedParticles.hpp"

#include "engine/GameObject.hpp"
#include "engine/Objects.hpp"
#include "framework/EffectPool.hpp"

namespace starlock {

using namespace engine;

void DestroyFinishedParticles::OnEnable() {
    _wasVisible = false;
}

void DestroyFinishedParticles::Start() {
    if (!thisParticleSystem) thisParticleSystem = GetComponent<ParticleSystem>();
}

void DestroyFinishedParticles::Update() {
    ParticleSystem* ps = thisParticleSystem.Get();
    if (!ps || !ps->isPlaying()) {
        Remove();
        return;
    }
    const bool visible = ps->isVisible();
    // An effect that starts off screen is kept, because only a change from visible to hidden
    // counts as leaving.
    if (_wasVisible && !visible) {
        Remove();
        return;
    }
    _wasVisible = visible;
}

void DestroyFinishedParticles::Remove() {
    if (!EffectPool::Rest(gameObject())) Destroy(gameObject());
}

}  // namespace starlock
