/*
 * Connects the menu's buttons to pages, level loading and coin or life refills. Awake opens the
 * page asked for by the previous scene, and Start shows what has to wait for the menu: promotion,
 * banner and any toast left behind. Update keeps remembering the last page that is not a popup,
 * and ClosePopup relies on that memory to find its way back.
 */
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
#include "meta/RefillLives.hpp"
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
    // Looked up on first use when the scene left it unset; the result can still be null, so
    // callers have to check it.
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
        // Show copies the text into its posted task, so the shared string can be cleared right
        // away. Clearing it keeps the toast from appearing again on the next visit to the menu.
        ToastMgr::Show(LoadingSceneManager::pendingToast);
        LoadingSceneManager::pendingToast.clear();
    }
}

void UIController::OnPressClickLevel(int level) {
    LivesStore* lives = Lives();
    // Without a lives store there is nothing to count, and the level starts unchecked.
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

namespace {
// A popup missing from this list would be recorded as the base page, and ClosePopup would then
// reopen it instead of leaving it.
bool IsPopup(const std::string& page) {
    return page == "RefillPage" || page == "RefillFullPage" || page == "ShopPage";
}
}  // namespace

void UIController::Update() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const std::string& page = ui->GetCurrentPage();
    // Going from "MenuPage" to "RefillPage" to "ShopPage" leaves _basePage at "MenuPage", so one
    // close skips the whole chain.
    if (!page.empty() && !IsPopup(page) && page != _basePage) _basePage = page;
}

void UIController::ClosePopup() {
    Shot("button");
    Show(_basePage);
}

void UIController::OnPressRefill(int id) {
    RefillLives(this, Lives(), id, RefillToasts::Announce, [this] { OnPressOpenShop(); });
}

void UIController::OnPressWatchAdsGetCoin() {
    ShowRewardedVideo(this, [](Component* me) {
        // The balance changes before the event goes out, so listeners that read it see the new
        // amount.
        GameData::SetCoin(GameData::Coin() + GameConfig::CoinAdReward);
        EventDispatcherExtension::PostEvent(me, EventID::UpdateData);
        ToastMgr::Show("You Got " + std::to_string(GameConfig::CoinAdReward) + " Gold");
    });
}

}  // namespace starlock
