/*
 * Looks the name up before loading it: a negative build index ends the press with a warning and no
 * scene change.
 */
#include "meta/GotoSceneButtonController.hpp"

#include "engine/Log.hpp"
#include "engine/SceneManager.hpp"

namespace starlock {

void GotoSceneButtonController::OnButtonPressed() {
    if (engine::SceneManager::GetBuildIndexByName(GotoSceneName) < 0) {
        engine::Log::Warning("GotoSceneButtonController: no scene '" + GotoSceneName + "' in the build list");
        return;
    }
    engine::SceneManager::LoadScene(GotoSceneName);
}

}  // namespace starlock
