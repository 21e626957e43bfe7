/*
 * Ties each framework component type to the text name the registry keeps for it. The names are
 * typed by hand, so renaming a class leaves its registered name as it was until the string is
 * edited too.
 */
#include "framework/RegisterFramework.hpp"

#include "engine/Registry.hpp"
#include "framework/AudioManager.hpp"
#include "framework/Dialog.hpp"
#include "framework/KeepAcrossScenes.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/SceneFader.hpp"
#include "framework/UIManager.hpp"
#include "framework/UIPanel.hpp"

namespace starlock {

void RegisterFramework(engine::Registry& registry) {
    registry.Register<Dialog>("Dialog");
    registry.Register<UIPanel>("UIPanel");
    registry.Register<UIManager>("UIManager");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<KeepAcrossScenes>("KeepAcrossScenes");
    registry.Register<LoadingSceneManager>("LoadingSceneManager");
    registry.Register<SceneFader>("SceneFader");
}

}  // namespace starlock
