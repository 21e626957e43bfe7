#pragma once
/// The splash hand-over: the menu opens 4 s after the splash starts, or 7 s after its intro
/// ends, or as soon as an interstitial has been shown or has failed to load.

#include "engine/Animation.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class splControl final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<splControl>& f) {
        f("intro", &splControl::intro)
            .Doc("the intro's clip player: HandleOnFinish runs when it stops playing (none = never)");
        f.Method("HandleOnFinish", &splControl::HandleOnFinish);
        f.Method("onAdLoaded", &splControl::onAdLoaded);
        f.Method("onAdError", &splControl::onAdError);
    }

    /// The intro's clip player: HandleOnFinish runs when it stops playing (none = never).
    engine::Ref<engine::Animation> intro;

    /// The intro has ended: the 4 s wait gives way to a 7 s wait.
    void HandleOnFinish();
    /// An interstitial is ready: it is shown, and its close opens the menu.
    void onAdLoaded();
    /// The interstitial failed to load: the menu opens at once.
    void onAdError();
    /// Which wait runs: 1, 2, or 0 once the menu was asked for.
    int waiting() const { return _waiting; }

    void Awake() override;
    void Update() override;

private:
    engine::Coroutine RunonNetWorkError1();
    engine::Coroutine RunonNetWorkError2();
    void GoToMenu();
    int _waiting = 0;
    bool _introSeenPlaying = false;
    bool _introFinished = false;
};

}  // namespace starlock
