#include "hazards/Destroy.hpp"

#include "engine/GameObject.hpp"
#include "engine/Objects.hpp"
#include "framework/EffectPool.hpp"

namespace starlock::cleanup {

void Destroy::OnEnable() {
    if (lifetime <= 0) {
        // Gone at the end of this frame, as a destruction with no delay.
        engine::Destroy(gameObject());
        return;
    }
    StartCoroutine(RemoveLater(), "Destroy");
}

engine::Coroutine Destroy::RemoveLater() {
    co_await engine::WaitForSeconds{lifetime};
    Remove();
}

void Destroy::Remove() {
    if (!EffectPool::Rest(gameObject())) engine::Destroy(gameObject());
}

}  // namespace starlock::cleanup
