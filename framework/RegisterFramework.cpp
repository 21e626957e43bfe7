/*
 * Tells the engine's registry which component types this folder provides and which functions clear
 * their shared state.
 */
#include "framework/RegisterFramework.hpp"

#include "engine/Registry.hpp"
#include "framework/AudioManager.hpp"
#include "framework/Dialog.hpp"
#include "framework/EffectPool.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/KeepAcrossScenes.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/SceneFader.hpp"
#include "framework/UIManager.hpp"
#include "framework/UIPanel.hpp"

namespace starlock {

void RegisterFramework(engine::Registry& registry) {
    // The event bus and the effect pool get a reset but no Register call.
    registry.AddReset(&EventDispatcher::ClearAllListener);
    registry.AddReset(&EffectPool::Reset);
    registry.Register<Dialog>();
    registry.Register<UIPanel>(&UIPanel::ResetShared);
    registry.Register<UIManager>(&UIManager::ResetShared);
    registry.Register<AudioManager>(&AudioManager::ResetShared);
    registry.Register<KeepAcrossScenes>();
    // The loader's request state is static and outlives its component, so it needs its own reset.
    registry.Register<LoadingSceneManager>(&LoadingSceneManager::ResetForTests);
    registry.Register<SceneFader>();
}

}  // namespace starlock
