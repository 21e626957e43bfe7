#pragma once
/// The revive offer on "RewinPage": revive for coins or for a rewarded video, or give up, under
/// a countdown in real time. The countdown ending is game over (once).

#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"
#include "engine/Image.hpp"

namespace starlock {

class RewinPanel final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RewinPanel>& f) {
        f("imageCountDown", &RewinPanel::imageCountDown).Doc("image whose fill shows the time left");
        f("timeCountDown", &RewinPanel::timeCountDown)
            .Unit("s")
            .Range(0, 600)
            .Doc("length of the countdown, real time");
        f("adBtn", &RewinPanel::adBtn).Doc("revive-by-video button (its label is the first text inside it)");
        f("coinBtn", &RewinPanel::coinBtn)
            .Doc("revive-by-coins button (its label is the first text inside it)");
        f("timeCurrentCountDown", &RewinPanel::timeCurrentCountDown)
            .Unit("s")
            .Range(0, 3600)
            .State()
            .Doc("time left on the countdown");
        f("isCountDown", &RewinPanel::isCountDown).State().Doc("the countdown runs");
        f.Method("OnPressRewin", &RewinPanel::OnPressRewin);
        f.Method("OnPressWatchAds", &RewinPanel::OnPressWatchAds);
        f.Method("SkipButton", &RewinPanel::SkipButton);
        f.Method("AddCoin", &RewinPanel::AddCoin);
    }

    /// Image whose fill shows the time left.
    engine::Ref<engine::Image> imageCountDown;
    /// Length of the countdown, seconds of real time.
    float timeCountDown = 5;
    /// Revive-by-video button (its label is the first text inside it).
    engine::Ref<engine::Button> adBtn;
    /// Revive-by-coins button (its label is the first text inside it).
    engine::Ref<engine::Button> coinBtn;

    /// Seconds left.
    float timeCurrentCountDown = 0;
    /// Whether the countdown runs.
    bool isCountDown = false;

    /// Pays CostRevive coins and revives.
    void OnPressRewin();
    /// Revives for a rewarded video; the countdown goes on if the video gives nothing.
    void OnPressWatchAds();
    /// Gives up: game over.
    void SkipButton();
    /// Pays the level's collected star items as coins.
    void AddCoin();

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    void ButtonSound();
    bool _gameOverSent = false;
};

}  // namespace starlock
