/*
 * Awake starts a named coroutine that waits out the delay, then begins loading whichever scene
 * SceneOrMenu returns for sceneToLoad.
 */
#include "services/LevelLoadAD.hpp"

#include "engine/SceneManager.hpp"
#include "framework/LoadingSceneManager.hpp"

namespace starlock {

void LevelLoadAD::Awake() {
    StartCoroutine(Run(), "LevelLoadAD");
}

engine::Coroutine LevelLoadAD::Run() {
    co_await engine::WaitForSeconds{static_cast<float>(changeSceneDelay)};
    engine::SceneManager::LoadSceneAsync(LoadingSceneManager::SceneOrMenu(sceneToLoad, "LevelLoadAD"));
}

}  // namespace starlock
