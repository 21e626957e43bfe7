/*
 * Hands the component types of the menus, level pages and labels to the engine's registry, and
 * connects the services' toast messages to the toast panel. Registration is by type: the call
 * carries no field or method names, which the classes list in their own Describe functions. A few
 * types also pass one of their functions, for state that belongs to the class rather than to one
 * object. A new component here needs both its include and its Register line.
 */
#include "meta/RegisterMeta.hpp"

#include "engine/Registry.hpp"
#include "meta/AddCoin.hpp"
#include "meta/AlphaLevel.hpp"
#include "meta/AndroidBackButton.hpp"
#include "meta/AssistOption.hpp"
#include "meta/ButtonColor.hpp"
#include "meta/ButtonSound.hpp"
#include "meta/CoinEffect.hpp"
#include "meta/CoinPickup.hpp"
#include "meta/CreateLevel.hpp"
#include "meta/DoubleReward.hpp"
#include "meta/FadeText.hpp"
#include "meta/GoToMenu.hpp"
#include "meta/GotoSceneButtonController.hpp"
#include "meta/HidePanel.hpp"
#include "meta/HomeSetting.hpp"
#include "meta/KeyBindButton.hpp"
#include "meta/LivesText.hpp"
#include "meta/LivesTimerText.hpp"
#include "meta/LoadToLevel.hpp"
#include "meta/LoadingPanel.hpp"
#include "meta/LoadingScreen.hpp"
#include "meta/MissedTargetHint.hpp"
#include "meta/NumberOfCoins.hpp"
#include "meta/OurLivesManager.hpp"
#include "meta/PageContent.hpp"
#include "meta/PressGuard.hpp"
#include "meta/QuitButton.hpp"
#include "meta/RatePanel.hpp"
#include "meta/RefillOffers.hpp"
#include "meta/RewinPanel.hpp"
#include "meta/ScoreManager.hpp"
#include "meta/ScrollSnapRect.hpp"
#include "meta/SelectLevel.hpp"
#include "meta/SelectOnShow.hpp"
#include "meta/SetFirstRun.hpp"
#include "meta/SettingsPage.hpp"
#include "meta/ShowOnPages.hpp"
#include "meta/SliderAudio.hpp"
#include "meta/SplashController.hpp"
#include "meta/TexLevel.hpp"
#include "meta/TextData.hpp"
#include "meta/TextEnd.hpp"
#include "meta/TextMeshLevel.hpp"
#include "meta/TimeLevel.hpp"
#include "meta/TimeReward.hpp"
#include "meta/TimeRewardUI.hpp"
#include "meta/TimeUpNotice.hpp"
#include "meta/ToastMgr.hpp"
#include "meta/UIController.hpp"
#include "meta/VictoryPanel.hpp"
#include "services/API.hpp"

namespace starlock {

void RegisterMeta(engine::Registry& registry) {
    // The function passed along gives the registry a way to reset this type; types registered
    // without one have no such hook here.
    registry.Register<ScoreManager>(&ScoreManager::Reset);
    // NumberOfCoins declares no Reset of its own: it comes from the CountLabel base, which is
    // instantiated per label type. This count is separate from the score, so it needs its own hook
    // beside ScoreManager's.
    registry.Register<NumberOfCoins>(&NumberOfCoins::Reset);
    registry.Register<AddCoin>();
    registry.Register<RewinPanel>();
    registry.Register<TimeReward>();
    registry.Register<TimeRewardUI>();
    registry.Register<DoubleReward>();
    registry.Register<OurLivesManager>();
    registry.Register<CoinPickup>();
    registry.Register<CoinEffect>();
    registry.Register<VictoryPanel>();
    registry.Register<MissedTargetHint>();
    registry.Register<PageContent>();
    registry.Register<ToastMgr>();
    // Installed here with no ToastMgr object at hand, so the handler is in place whether or not a
    // scene has a panel yet.
    SetToastHandler(&ToastMgr::ShowIfPresent);  // the services' messages show on its panel
    registry.Register<TextData>();
    registry.Register<TexLevel>();
    registry.Register<TextMeshLevel>();
    registry.Register<TextEnd>();
    registry.Register<TimeLevel>();
    registry.Register<AlphaLevel>();
    registry.Register<FadeText>();
    // It describes no fields or methods, but is still registered because scenes may carry it as a
    // marker.
    registry.Register<HidePanel>();
    registry.Register<SelectLevel>();
    registry.Register<SelectOnShow>();
    registry.Register<ScrollSnapRect>();
    // Hands over ResetShared, as this type's shared state outlives a single controller object.
    registry.Register<UIController>(&UIController::ResetShared);
    registry.Register<HomeSetting>();
    registry.Register<SliderAudio>();
    registry.Register<ButtonSound>();
    registry.Register<ButtonColor>();
    registry.Register<QuitButton>();
    registry.Register<AndroidBackButton>();
    // This one always loads "Main_Menu"; GotoSceneButtonController takes the scene from its field,
    // and LoadToLevel builds the name from the stored level number.
    registry.Register<GoToMenu>();
    registry.Register<GotoSceneButtonController>();
    registry.Register<LoadToLevel>();
    registry.Register<LoadingScreen>();
    registry.Register<LoadingPanel>();
    registry.Register<SplashController>();
    registry.Register<SetFirstRun>();
    registry.Register<RatePanel>();
    registry.Register<CreateLevel>();
    registry.Register<KeyBindButton>();
    registry.Register<LivesText>();
    registry.Register<LivesTimerText>();
    registry.Register<RefillOffers>();
    registry.Register<PressGuard>();
    registry.Register<ShowOnPages>();
    registry.Register<TimeUpNotice>();
    registry.Register<SettingsPage>();
    registry.Register<AssistOption>();
}

}  // namespace starlock
