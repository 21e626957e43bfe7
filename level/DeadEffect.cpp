/*
 * Waits in a coroutine, then offers the object to EffectPool and destroys it only if Rest returns
 * false.
 */
#include "level/DeadEffect.hpp"

#include "engine/Objects.hpp"
#include "framework/EffectPool.hpp"

namespace starlock {

using namespace engine;

void DeadEffect::Start() {
    _startedOnce = true;
    StartCoroutine(RemoveLater(), "RemoveLater");
}

void DeadEffect::OnEnable() {
    // The first enable comes before Start, so this check keeps the countdown from running twice.
    if (_startedOnce) StartCoroutine(RemoveLater(), "RemoveLater");
}

Coroutine DeadEffect::RemoveLater() {
    co_await WaitForSeconds{time};
    if (!EffectPool::Rest(gameObject())) Destroy(gameObject());
}

}  // namespace starlock
