/*
 * Waits in a coroutine started by Awake, then loads the level. CurrentLevel is read after the
 * wait, so a value stored meanwhile counts; with none stored, "Level_0" is requested.
 */
#include "meta/LoadToLevel.hpp"

#include "engine/PlayerPrefs.hpp"
#include "engine/SceneManager.hpp"

namespace starlock {

void LoadToLevel::Awake() {
    StartCoroutine(Run(), "LoadToLevel");
}

engine::Coroutine LoadToLevel::Run() {
    co_await engine::WaitForSeconds{static_cast<float>(changeSceneDelay)};
    engine::SceneManager::LoadSceneAsync("Level_" +
                                         std::to_string(engine::PlayerPrefs::GetInt("CurrentLevel", 0)));
}

}  // namespace starlock
