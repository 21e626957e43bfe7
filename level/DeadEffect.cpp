#include "level/DeadEffect.hpp"

#include "engine/Objects.hpp"

namespace starlock {

using namespace engine;

void DeadEffect::Start() {
    StartCoroutine(RemoveLater(), "RemoveLater");
}

Coroutine DeadEffect::RemoveLater() {
    co_await WaitForSeconds{time};
    Destroy(gameObject());
}

}  // namespace starlock
