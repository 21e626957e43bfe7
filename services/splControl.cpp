/*
 * Leads from the intro to the main menu, with a time limit on each stage. _waiting is 1 during the
 * intro (4 s), 2 while an ad is awaited (7 s) and 0 once the menu has been requested. The intro's
 * end, the ad callbacks and the timers all lead towards GoToMenu, where the first to arrive wins.
 */
#include "services/splControl.hpp"

#include "engine/Log.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "services/API.hpp"

namespace starlock {

void splControl::Awake() {
    _waiting = 1;
    // If the timer cannot start, the menu is opened at once.
    if (!StartCoroutine(RunonNetWorkError1(), "RunonNetWorkError1")) GoToMenu();
}

void splControl::Update() {
    // The intro reports its end once: when its clip player stops after having played.
    engine::Animation* clip = intro.Get();
    if (!clip || _introFinished) return;
    if (clip->IsPlaying()) {
        // A clip that has not started also reports not playing, so only a stop after this counts
        // as the end.
        _introSeenPlaying = true;
    } else if (_introSeenPlaying) {
        _introFinished = true;
        HandleOnFinish();
    }
}

engine::Coroutine splControl::RunonNetWorkError1() {
    co_await engine::WaitForSeconds{4.0f};
    GoToMenu();
}

engine::Coroutine splControl::RunonNetWorkError2() {
    co_await engine::WaitForSeconds{7.0f};
    GoToMenu();
}

void splControl::HandleOnFinish() {
    if (_waiting != 1) return;
    StopCoroutine(std::string("RunonNetWorkError1"));
    _waiting = 2;
    StartCoroutine(RunonNetWorkError2(), "RunonNetWorkError2");
}

void splControl::onAdLoaded() {
    if (_waiting == 0) return;
    engine::Log::Error("adloaded");
    // Otherwise the seven-second limit could change the scene while the ad is showing.
    StopCoroutine(std::string("RunonNetWorkError2"));
    API* api = API::Instance();
    if (!api) {
        GoToMenu();
        return;
    }
    // Holds a Ref because the ad may close after this object is gone.
    api->ShowFull([self = engine::Ref<splControl>(this)](bool) {
        if (splControl* me = self.Get()) me->GoToMenu();
    });
}

void splControl::onAdError() {
    if (_waiting == 0) return;
    engine::Log::Error("loaderror");
    StopCoroutine(std::string("RunonNetWorkError2"));
    GoToMenu();
}

void splControl::GoToMenu() {
    if (_waiting == 0) return;
    // Set first, so any later ad callback or timer returns without loading the scene again.
    _waiting = 0;
    StopAllCoroutines();
    LoadingSceneManager::LoadScene("Main_Menu", "");
}

}  // namespace starlock
