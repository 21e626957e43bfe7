#pragma once
/// The timed gift's button: counts down "MM:SS", then reads "+60 Gold" and pays 60 coins for a
/// rewarded video.

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"

namespace starlock {

class TimeRewardUI final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TimeRewardUI>& f) {
        f("watchAdsBtn", &TimeRewardUI::watchAdsBtn).Doc("the watch-a-video button");
        f("timeCountDownText", &TimeRewardUI::timeCountDownText).Doc("shows the time until the next gift");
        f("animatorBtn", &TimeRewardUI::animatorBtn)
            .Doc("optional; its boolean \"Noti\" is set while the gift is ready");
        f.Method("OnPressWatchAds", &TimeRewardUI::OnPressWatchAds);
    }

    /// Coins of one gift.
    static constexpr int kCoinTimeReward = 60;

    engine::Ref<engine::Button> watchAdsBtn;
    engine::Ref<engine::Text> timeCountDownText;
    /// Optional; its boolean "Noti" is set while the gift is ready.
    engine::Ref<engine::Animator> animatorBtn;

    /// Claims the gift with a rewarded video.
    void OnPressWatchAds();

    void Update() override;
};

}  // namespace starlock
