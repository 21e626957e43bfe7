/*
 * Runs the revive offer: a countdown during which the player may pay coins, watch a video or skip.
 * OnEnable rearms the countdown and sets both buttons, and Update drains it and ends the game at
 * zero. Pressing a revive button pauses the countdown through isCountDown; a failed attempt
 * resumes it from the time left. _gameOverSent is shared by Update and SkipButton, so one showing
 * of the panel sends a single game over.
 */
#include "meta/RewinPanel.hpp"

#include <string>

#include "engine/SceneManager.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "level/LevelManager.hpp"
#include "meta/GameData.hpp"
#include "services/API.hpp"
#include "services/AnalyticsService.hpp"

namespace starlock {

using namespace engine;
namespace {

/// Coins for a revive.
constexpr int kCostRevive = 20;

// The buttons' texts, made as the program starts rather than each time the page shows.
const std::string kRevive = "REVIVE", kNotAvailable = "NOT AVAILABLE", kPrice = std::to_string(kCostRevive),
                  kOutOfCoin = "OUT OF COIN (" + std::to_string(kCostRevive) + ")";

// A missing button, or one without a Text, is passed over, so a scene may leave either out.
void Label(Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->GetComponentInChildren<Text>(true)) label->SetText(text);
}

}  // namespace

void RewinPanel::OnEnable() {
    isCountDown = true;
    _gameOverSent = false;
    if (imageCountDown) imageCountDown->fillAmount = 1;
    timeCurrentCountDown = timeCountDown;
    Refresh();
}

void RewinPanel::Refresh() {
    API* api = API::Instance();
    // Without an API instance the video counts as not ready, and the button is disabled and reads
    // "NOT AVAILABLE".
    const bool videoReady = api && api->IsRewardLoaded();
    if (adBtn) adBtn->interactable = videoReady;
    Label(adBtn.Get(), videoReady ? kRevive : kNotAvailable);
    // The price itself is enough: 20 coins enable the button, 19 leave it off with "OUT OF COIN
    // (20)".
    const bool enough = GameData::Coin() >= kCostRevive;
    if (coinBtn) coinBtn->interactable = enough;
    // The price shows either way, so that a player short of coins knows how many are missing.
    Label(coinBtn.Get(), enough ? kPrice : kOutOfCoin);
}

void RewinPanel::Update() {
    if (timeCurrentCountDown <= 0) return;
    if (!isCountDown) return;
    // Unscaled time keeps the offer running out even while game time is slowed or stopped.
    timeCurrentCountDown -= Time::unscaledDeltaTime;
    // The last step can overshoot below zero, so the time is clamped before dividing: with a 10 s
    // window, 4 s left fills 0.4 and -0.01 s fills 0. The check on timeCountDown prevents a
    // division by zero.
    if (imageCountDown && timeCountDown > 0)
        imageCountDown->fillAmount = std::max(0.0f, timeCurrentCountDown) / timeCountDown;
    if (timeCurrentCountDown <= 0 && !_gameOverSent) {
        _gameOverSent = true;
        if (LevelManager* level = LevelManager::Instance()) level->GameOver();
    }
}

void RewinPanel::ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
}

void RewinPanel::OnPressRewin() {
    ButtonSound();
    isCountDown = false;
    // Checked again at the press, since the balance may have changed after Refresh set the button.
    if (GameData::Coin() < kCostRevive) {
        isCountDown = true;
        ShowToast("Out Of Coin");
        return;
    }
    AnalyticsService::LogLevelEvent("RewinCoin", SceneManager::GetActiveSceneName());
    // The coins are taken and UpdateData is posted before the respawn, so listeners already see
    // the reduced balance.
    GameData::SetCoin(GameData::Coin() - kCostRevive);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    if (LevelManager* level = LevelManager::Instance()) level->RespawnPlayer();
}

void RewinPanel::OnPressWatchAds() {
    ButtonSound();
    isCountDown = false;
    API* api = API::Instance();
    if (!api) {
        isCountDown = true;
        return;
    }
    // The callback may run after this panel is gone, so it holds a Ref and tests it before
    // touching the countdown.
    Ref<RewinPanel> self(this);
    api->ShowReward([self](bool success) {
        RewinPanel* panel = self.Get();
        if (!success) {
            if (panel) panel->isCountDown = true;
            return;
        }
        AnalyticsService::LogLevelEvent("RewinAds", SceneManager::GetActiveSceneName());
        // The level is looked up when the video ends, not when it was requested, and the respawn
        // does not need the panel.
        if (LevelManager* level = LevelManager::Instance()) level->RespawnPlayer();
    });
}

void RewinPanel::SkipButton() {
    ButtonSound();
    // Once the countdown or an earlier skip has ended the game, a further press only makes the
    // click sound.
    if (_gameOverSent) return;
    _gameOverSent = true;
    isCountDown = false;
    if (LevelManager* level = LevelManager::Instance()) level->GameOver();
}

void RewinPanel::AddCoin() {
    // Without a level no coins are added, but UpdateData is posted all the same.
    if (LevelManager* level = LevelManager::Instance()) GameData::GainCoin(level->GetCoinCollect());
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
}

}  // namespace starlock
