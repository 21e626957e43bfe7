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

namespace starlock {

void RegisterMeta(engine::Registry& registry) {
    registry.Register<ScoreManager>("ScoreManager");
    registry.Register<NumberOfCoins>("NumberOfCoins");
    registry.Register<AddCoin>("AddCoin");
    registry.Register<RewinPanel>("RewinPanel");
    registry.Register<TimeReward>("TimeReward");
    registry.Register<TimeRewardUI>("TimeRewardUI");
    registry.Register<DoubleReward>("DoubleReward");
    registry.Register<OurLivesManager>("OurLivesManager");
    registry.Register<CoinPickup>("CoinPickup");
    registry.Register<CoinEffect>("CoinEffect");
    registry.Register<VictoryPanel>("VictoryPanel");
    registry.Register<MissedTargetHint>("MissedTargetHint");
    registry.Register<PageContent>("PageContent");
    registry.Register<ToastMgr>("ToastMgr");
    registry.Register<TextData>("TextData");
    registry.Register<TexLevel>("TexLevel");
    registry.Register<TextMeshLevel>("TextMeshLevel");
    registry.Register<TextEnd>("TextEnd");
    registry.Register<TimeLevel>("TimeLevel");
    registry.Register<AlphaLevel>("AlphaLevel");
    registry.Register<FadeText>("FadeText");
    registry.Register<HidePanel>("HidePanel");
    registry.Register<SelectLevel>("SelectLevel");
    registry.Register<SelectOnShow>("SelectOnShow");
    registry.Register<ScrollSnapRect>("ScrollSnapRect");
    registry.Register<UIController>("UIController");
    registry.Register<HomeSetting>("HomeSetting");
    registry.Register<SliderAudio>("SliderAudio");
    registry.Register<ButtonSound>("ButtonSound");
    registry.Register<ButtonColor>("ButtonColor");
    registry.Register<QuitButton>("QuitButton");
    registry.Register<AndroidBackButton>("AndroidBackButton");
    registry.Register<GoToMenu>("GoToMenu");
    registry.Register<GotoSceneButtonController>("GotoSceneButtonController");
    registry.Register<LoadToLevel>("LoadToLevel");
    registry.Register<LoadingScreen>("LoadingScreen");
    registry.Register<LoadingPanel>("LoadingPanel");
    registry.Register<SplashController>("SplashController");
    registry.Register<SetFirstRun>("SetFirstRun");
    registry.Register<RatePanel>("RatePanel");
    registry.Register<CreateLevel>("CreateLevel");
    registry.Register<KeyBindButton>("KeyBindButton");
    registry.Register<LivesText>("LivesText");
    registry.Register<LivesTimerText>("LivesTimerText");
    registry.Register<RefillOffers>("RefillOffers");
    registry.Register<PressGuard>("PressGuard");
    registry.Register<ShowOnPages>("ShowOnPages");
    registry.Register<TimeUpNotice>("TimeUpNotice");
    registry.Register<SettingsPage>("SettingsPage");
    registry.Register<AssistOption>("AssistOption");
}

}  // namespace starlock
