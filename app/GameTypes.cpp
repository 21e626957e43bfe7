#include "app/GameTypes.hpp"

#include "engine/AnalyticsSink.hpp"
#include "engine/Application.hpp"
#include "engine/AudioListener.hpp"
#include "engine/Input.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Registry.hpp"
#include "engine/RemoteConfig.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EffectPool.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/RegisterFramework.hpp"
#include "framework/UIManager.hpp"
#include "framework/UIPanel.hpp"
#include "hazards/RegisterHazards.hpp"
#include "level/KeyHint.hpp"
#include "level/LevelManager.hpp"
#include "level/RegisterLevel.hpp"
#include "mechanisms/BoxMoving.hpp"
#include "mechanisms/RegisterMechanisms.hpp"
#include "meta/NumberOfCoins.hpp"
#include "meta/RegisterMeta.hpp"
#include "meta/ScoreManager.hpp"
#include "meta/UIController.hpp"
#include "scenery/RegisterScenery.hpp"
#include "services/API.hpp"
#include "services/MoregameManager.hpp"
#include "services/RegisterServices.hpp"

namespace starlock {

void RegisterGameTypes(engine::Registry& registry) {
    RegisterFramework(registry);
    RegisterLevel(registry);
    RegisterMeta(registry);
    RegisterServices(registry);
    RegisterMechanisms(registry);
    RegisterHazards(registry);
    RegisterScenery(registry);
}

void ResetSharedState() {
    EventDispatcher::ClearAllListener();
    EffectPool::Reset();
    LevelManager::attempt = LevelAttempt{};
    ScoreManager::score = 0;
    NumberOfCoins::score = 0;
    AudioManager::mixBuffer.clear();
    AudioManager::mixBufferClearDelay = 0.05f;
    UIManager::onShowPage = nullptr;
    UIController::PageOpen.clear();
    LoadingSceneManager::ResetForTests();
    UIPanel::uiAnimation = 0;
    API::ResetShared();
    MoregameManager::ResetShared();
    engine::RemoteConfig::Reset();
    engine::Application::Reset();
    engine::AnalyticsSink::Clear();
    engine::LivesStore::ResetRunForTests();
    engine::Input::Reset();
    KeyHint::ResetDevice();
    engine::AudioListener::Reset();
    BoxMoving::checkMove = false;
}

}  // namespace starlock
