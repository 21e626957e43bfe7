/*
 * Handles both answers on the rating page; each plays the click sound and moves on to
 * "CompletedPage", and agreeing also stores the rated flag and pays coins.
 */
#include "meta/RatePanel.hpp"

#include "framework/AudioManager.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "framework/GameConfig.hpp"
#include "framework/UIManager.hpp"
#include "meta/GameData.hpp"
#include "meta/ToastMgr.hpp"
#include "services/API.hpp"

namespace starlock {

namespace {
void ShowCompleted() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPage("CompletedPage");
}
}  // namespace

void RatePanel::btnYesRate() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
    GameData::SetRated(true);
    // Coins are added before UpdateData is posted, so listeners that read the balance see the new
    // one. The payment depends on the press alone, with or without an API instance.
    GameData::GainCoin(GameConfig::CoinRate);
    EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
    ShowCompleted();
    if (API* api = API::Instance()) api->GotoGame();
    ToastMgr::Show("+" + std::to_string(GameConfig::CoinRate));
}

void RatePanel::btnLaterRate() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
    ShowCompleted();
}

}  // namespace starlock
