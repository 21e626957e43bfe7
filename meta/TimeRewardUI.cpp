/*
 * Mirrors the gift clock onto a button every frame and pays coins when a rewarded video succeeds.
 * Update only reads TimeReward's countdown; the press handler checks that same value, pays inside
 * the video's callback and restarts the clock, which sends Update back to counting down.
 */
#include "meta/TimeRewardUI.hpp"

#include <cmath>
#include <cstdio>

#include "framework/AudioManager.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "meta/GameData.hpp"
#include "meta/TimeReward.hpp"
#include "services/API.hpp"

namespace starlock {

using namespace engine;

void TimeRewardUI::Update() {
    TimeReward* clock = TimeReward::Instance();
    if (!clock) return;
    const double left = clock->timeCountDown;
    if (left > 0) {
        // Minutes and seconds of the time left, as a time span shows them (whole seconds, cut).
        const long long whole = static_cast<long long>(left);
        char buf[16];
        // With 899.7 s left, whole is 899 and the label reads "14:59". In the last second it reads
        // "00:00" while the button stays off, because left is still above 0.
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
        if (timeCountDownText) timeCountDownText->SetText(buf);
        if (watchAdsBtn) watchAdsBtn->interactable = false;
    } else {
        if (timeCountDownText) timeCountDownText->SetText("+" + std::to_string(kCoinTimeReward) + " Gold");
        if (watchAdsBtn) watchAdsBtn->interactable = true;
        if (animatorBtn) animatorBtn->SetBool("Noti", true);
    }
}

void TimeRewardUI::OnPressWatchAds() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
    API* api = API::Instance();
    if (!api) return;
    TimeReward* clock = TimeReward::Instance();
    if (clock && clock->timeCountDown > 0) return;  // not due yet: the button is not pressable
    // A handle instead of a bare pointer, because this object may be gone when the video ends. The
    // payment and the clock restart do not need it; only the animator does.
    Ref<TimeRewardUI> self(this);
    api->ShowReward([self](bool success) {
        if (!success) return;
        GameData::GainCoin(kCoinTimeReward);
        TimeRewardUI* ui = self.Get();
        EventDispatcherExtension::PostEvent(ui, EventID::UpdateData);
        ShowToast("You Got " + std::to_string(kCoinTimeReward) + " Gold");
        if (TimeReward* c = TimeReward::Instance()) c->ResetTime();
        if (ui && ui->animatorBtn) ui->animatorBtn->SetBool("Noti", false);
    });
}

}  // namespace starlock
