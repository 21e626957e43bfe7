/*
 * Runs two waits in a row from Awake, 1.5 s in all with the defaults, before requesting the menu.
 */
#include "meta/LoadingScreen.hpp"

#include "engine/SceneManager.hpp"

namespace starlock {

void LoadingScreen::Awake() {
    StartCoroutine(Run(), "LoadingScreen");
}

engine::Coroutine LoadingScreen::Run() {
    co_await engine::WaitForSeconds{changeSceneDelay};
    co_await engine::WaitForSeconds{fadeTime};
    engine::SceneManager::LoadSceneAsync("Main_Menu");
}

}  // namespace starlock
