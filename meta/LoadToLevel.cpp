#include "meta/LoadToLevel.hpp"

#include "engine/PlayerPrefs.hpp"
#include "engine/SceneManager.hpp"
#include "framework/LoadingSceneManager.hpp"

namespace starlock {

void LoadToLevel::Awake() {
    StartCoroutine(Run(), "LoadToLevel");
}

engine::Coroutine LoadToLevel::Run() {
    co_await engine::WaitForSeconds{static_cast<float>(changeSceneDelay)};
    // No stored level (or one not built) opens the menu rather than leaving the player here.
    const std::string level = "Level_" + std::to_string(engine::PlayerPrefs::GetInt("CurrentLevel", 0));
    engine::SceneManager::LoadSceneAsync(LoadingSceneManager::SceneOrMenu(level, "LoadToLevel"));
}

}  // namespace starlock
