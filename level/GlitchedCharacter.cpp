#include "level/GlitchedCharacter.hpp"

#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "level/LevelManager.hpp"

namespace starlock {

using namespace engine;

void GlitchedCharacter::Update() {
    Transform* t = transform();
    t->SetLocalScale(Vector3::Lerp(t->localScale(), targetScale, Time::deltaTime * scaleSpeed));
    // Like the player: every frame the vortex is opening starts a grow-in.
    LevelManager* level = LevelManager::Instance();
    if (level && level->openTheVortex) StartCoroutine(GrowIn(), "GrowIn");
}

Coroutine GlitchedCharacter::GrowIn() {
    co_await WaitForSeconds{0.5f};
    targetScale = {maxScale, maxScale, maxScale};
    co_await WaitForSeconds{1.0f};
    transform()->SetLocalScale({1, 1, 1});
}

}  // namespace starlock
