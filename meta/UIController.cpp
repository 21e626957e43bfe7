#include "meta/UIController.hpp"

#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "framework/GameConfig.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/UIManager.hpp"
#include "framework/Ultil.hpp"
#include "level/LevelManager.hpp"
#include "meta/GameData.hpp"
#include "meta/ScrollSnapRect.hpp"
#include "meta/ToastMgr.hpp"
#include "services/API.hpp"
#include "services/MoregameManager.hpp"

namespace starlock {

using namespace engine;

namespace {
void Show(const std::string& page) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPage(page);
}
void Shot(const char* sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(sound);
}
}  // namespace

LivesStore* UIController::Lives() {
    if (!livesManager) livesManager = FindObjectOfType<LivesStore>();
    return livesManager.Get();
}

void UIController::Awake() {
    if (!CheckInstance()) return;
    if (!PageOpen.empty()) Show(PageOpen);
    if (ScrollSnapRect* grid = scrollSnapRect.Get()) grid->startingPage = 0;
}

void UIController::Start() {
    // The featured game's full-screen promotion (at most once per run, never in the first run).
    if (MoregameManager* more = FindObjectOfType<MoregameManager>()) more->ShowMoregameFull([] {});
    if (API* api = API::Instance()) api->ShowBanner();
    if (!LoadingSceneManager::pendingToast.empty()) {
        ToastMgr::Show(LoadingSceneManager::pendingToast);
        LoadingSceneManager::pendingToast.clear();
    }
}

void UIController::OnPressClickLevel(int level) {
    LivesStore* lives = Lives();
    if (lives && lives->Lives() <= 0) {
        Show("RefillPage");
        return;
    }
    LevelManager::ResetAttempt();
    const std::string scene = Ultil::GetSceneName(level);
    if (scene.empty()) {
        Log::Warning("UIController: level " + std::to_string(level) + " is not built");
        return;
    }
    LoadingSceneManager::LoadScene(scene, "");
}

void UIController::OnPressLife() {
    LivesStore* lives = Lives();
    Show(lives && lives->HasMaxLives() ? "RefillFullPage" : "RefillPage");
}

void UIController::OnPressOpenLife() {
    Show("RefillPage");
}

void UIController::OnPressOpenShop() {
    Shot("button");
    Show("ShopPage");
}

void UIController::ShowPage(const std::string& page) {
    Shot("button");
    Show(page);
}

void UIController::OnPressRefill(int id) {
    LivesStore* lives = Lives();
    if (!lives) {
        Log::Warning("UIController: no lives store; refill ignored");
        return;
    }
    if (id == 0) {
        API* api = API::Instance();
        if (!api) return;
        if (!api->IsRewardLoaded()) {
            ToastMgr::Show("Video Ads are unavailable at the moment");
            return;
        }
        api->ShowReward([self = Ref<UIController>(this)](bool success) {
            UIController* me = self.Get();
            if (!success || !me) return;
            if (LivesStore* store = me->Lives()) store->GiveLives(1);
            EventDispatcherExtension::PostEvent(me, EventID::UpdateData);
            ToastMgr::Show("You Got 1 Life");
        });
        return;
    }
    if (id != 1 && id != 2) return;
    const int price = id == 1 ? GameConfig::Cost1Life : GameConfig::Cost5Life;
    const int count = id == 1 ? 1 : 5;
    if (lives->Lives() > 4) return;
    if (GameData::Coin() < price) {
        ToastMgr::Show("Out of Coin");
        OnPressOpenShop();
        return;
    }
    GameData::SetCoin(GameData::Coin() - price);
    lives->GiveLives(count);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    ToastMgr::Show(id == 1 ? "You Got 1 Life" : "You Got 5 Lifes");
}

void UIController::OnPressWatchAdsGetCoin() {
    API* api = API::Instance();
    if (!api) return;
    if (!api->IsRewardLoaded()) {
        ToastMgr::Show("Video Ads are unavailable at the moment");
        return;
    }
    api->ShowReward([self = Ref<UIController>(this)](bool success) {
        UIController* me = self.Get();
        if (!success || !me) return;
        GameData::SetCoin(GameData::Coin() + GameConfig::CoinAdReward);
        EventDispatcherExtension::PostEvent(me, EventID::UpdateData);
        ToastMgr::Show("You Got " + std::to_string(GameConfig::CoinAdReward) + " Gold");
    });
}

}  // namespace starlock
