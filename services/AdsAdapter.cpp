/*
 * Drives banner, interstitial and rewarded ads through whichever AdNetwork is current, looking it
 * up again on each use because it may be null. Start copies the settings, registers OnAdEvent as
 * the listener and sends the first requests. After that the request and show methods set flags and
 * call the network, and the outcome comes back through OnAdEvent, which clears the flags, retries
 * failed loads and passes results to the facade. The requesting flags keep a second load of the
 * same kind from starting while one is under way. Interstitials and rewarded videos share one
 * pacing clock, _lastTimeShowInterstitial.
 */
#include "services/AdsAdapter.hpp"

#include "engine/AudioListener.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "services/API.hpp"
#include "services/AnalyticsService.hpp"
#include "services/MoregameManager.hpp"

namespace starlock {

using namespace engine;
namespace {

using engine::AdEvent;
using engine::AdKind;
using engine::AdNetwork;

void Step(AdKind kind, const std::string& step) {
    AnalyticsService::LogEvent("Ads", engine::AdKindName(kind), step);
}

// The callback is taken by value so that the coroutine frame owns it across the wait; a reference
// could dangle by the next frame.
engine::Coroutine OneFrameThen(std::function<void(bool)> callback) {
    co_await engine::NextFrame{};
    if (callback) callback(true);
}

// Counts real time, so the wait also ends while game time is stopped.
engine::Coroutine RealSecondsThen(float seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (then) then();
}

}  // namespace

AdsAdapter::AdsAdapter(API& api) : _api(api) {
    _debugLine.reserve(128);  // refilled for every step of the ads, all session long
}

AdsAdapter::~AdsAdapter() {
    // The listener captures this, so it has to be removed before the adapter goes away.
    if (AdNetwork* net = AdNetwork::Current()) net->SetListener(nullptr);
    if (_rewardShowing || _interPending) SoundPaused(false);
}

void AdsAdapter::Start(const ApiInfor& infor) {
    _infor = infor;
    // Request compares only the unit id, so without this reset a second Start would keep the old
    // test devices, keywords and rating.
    _requests = {};
    // Overrides the copy, so infor() also returns the test ids from here on.
    if (_api.IsTest) {
        _infor.BannerId = API::kTestBannerId;
        _infor.InterstitialId = API::kTestInterstitialId;
        _infor.RewardId = API::kTestRewardId;
    }
    AdNetwork* net = AdNetwork::Current();
    if (!net) {
        Log::Warning("ads: no advertising network in this run");
        return;
    }
    // Registered before Initialize and the first loads, so that none of their events is missed.
    net->SetListener([this](AdKind k, AdEvent e, const std::string& d) { OnAdEvent(k, e, d); });
    // The house ads show the makers' games; the cross-promotion list replaces these once it is read.
    if (!MoregameManager::IsMoregameLoaded)
        MoregameManager::GiveHouseAds(MoregameManager::AndroidMoregameInfors().Moregames);
    if (!_infor.AppId.empty()) net->Initialize(_infor.AppId);
    if (_infor.IsUseBanner) RequestBanner();
    if (_infor.IsUseInterstitial) {
        RequestInterstitial();
        // Backdates the clock by one interval so the first interstitial need not wait: at time 5
        // with an interval of 60 it becomes -55, and 5 - (-55) = 60 passes the check in ShowFull.
        _lastTimeShowInterstitial = engine::Time::time - _infor.InterstitialInterval;
    }
    if (_infor.IsUseReward) RequestReward(false);
}

const engine::AdRequest& AdsAdapter::Request(AdKind kind, const std::string& unitId) {
    // Made once per kind and kept: a network that does not fill is asked again and again.
    engine::AdRequest& r = _requests[static_cast<size_t>(kind)];
    // A built request has at least the rating in its extras. Checking them tells it from a default
    // entry, whose blank unit id would match a blank setting.
    if (r.unitId == unitId && !r.extras.empty()) return r;
    r = engine::AdRequest{};
    r.unitId = unitId;
    for (const auto& d : _infor.TestDevices)
        if (!d.empty()) r.testDevices.push_back(d);
    for (const auto& k : _infor.KeyWords)
        if (!k.empty()) r.keywords.push_back(k);
    r.extras.emplace_back("max_ad_content_rating", MaxAdContentRatingName(_infor.maxAdContentRating));
    return r;
}

// Only counts and decides; the caller sends the new request. With NumTryLoad 2, the first two
// failures raise count to 1 and 2 and return true, and the third sets it back to 0 and returns
// false, so a later request has its full number of tries again. With 0 no failure is retried.
bool AdsAdapter::Retry(AdKind kind, int& count) {
    Step(kind, "failed");
    if (count < _infor.NumTryLoad) {
        ++count;
        Step(kind, "try_load" + std::to_string(count));
        const char* what = kind == AdKind::Banner         ? "Banner try load "
                           : kind == AdKind::Interstitial ? "Interstitial try load "
                                                          : "reward try load ";
        Debug(what, std::to_string(count) + "/" + std::to_string(_infor.NumTryLoad));
        return true;
    }
    count = 0;
    return false;
}

// The detail must not point into _debugLine, which is overwritten before the detail is appended.
void AdsAdapter::Debug(std::string_view what, std::string_view detail) {
    // One line kept and refilled: a network that never fills is retried all session long.
    _debugLine.assign(what).append(detail);
    _api.ApiDebug(_debugLine);
}

void AdsAdapter::SoundPaused(bool paused) {
    engine::AudioListener::SetPause(paused);
}

// ---- Banner ----

void AdsAdapter::RequestBanner() {
    AdNetwork* net = AdNetwork::Current();
    if (_bannerRequesting || !net) return;
    Step(AdKind::Banner, "request");
    _bannerRequesting = true;
    _bannerLoaded = false;
    net->Destroy(AdKind::Banner);
    // Means that a banner has been asked for, not that it has loaded; it stays set from the first
    // request on.
    _bannerView = true;
    net->Load(AdKind::Banner, Request(AdKind::Banner, _infor.BannerId));
}

void AdsAdapter::ShowBanner() {
    AdNetwork* net = AdNetwork::Current();
    if (!_bannerView || !net) return;
    if (!_bannerLoaded) {
        // The wish to show is not lost: the Loaded event shows the banner if API::IsBannerShowing
        // is set by then.
        RequestBanner();
        return;
    }
    net->Show(AdKind::Banner);
}

void AdsAdapter::HideBanner() {
    if (AdNetwork* net = AdNetwork::Current()) net->Hide(AdKind::Banner);
}

// ---- Interstitial ----

void AdsAdapter::RequestInterstitial() {
    AdNetwork* net = AdNetwork::Current();
    if (_interRequesting || !net) return;
    Step(AdKind::Interstitial, "request");
    _interRequesting = true;
    net->Destroy(AdKind::Interstitial);
    _interObject = true;
    net->Load(AdKind::Interstitial, Request(AdKind::Interstitial, _infor.InterstitialId));
}

bool AdsAdapter::IsInterstitialLoaded() const {
    AdNetwork* net = AdNetwork::Current();
    return _interObject && net && net->IsLoaded(AdKind::Interstitial);
}

// Refusals answer false before returning. Otherwise the callback is kept until the Closed event,
// or until the delayed Show fails.
void AdsAdapter::ShowFull(std::function<void(bool)> onClosed) {
    if (!_interObject) {
        if (onClosed) onClosed(false);
        return;
    }
    if (!IsInterstitialLoaded()) {
        if (onClosed) onClosed(false);
        RequestInterstitial();
        return;
    }
    const double now = engine::Time::time;
    // With an interval of 60 and the last ad at 100, a call at 150 is refused and one at 160 goes
    // through.
    if (now - _lastTimeShowInterstitial < _infor.InterstitialInterval) {
        if (onClosed) onClosed(false);
        return;
    }
    _onInterClosed = std::move(onClosed);
    // The clock starts before the overlay, so an attempt whose Show then fails also uses up the
    // interval.
    _lastTimeShowInterstitial = now;
    _interPending = true;
    _api.ShowLoadingObj(true);
    _api.StartCoroutine(RealSecondsThen(static_cast<float>(_infor.TimeLoading), [this] {
        _api.ShowLoadingObj(false);
        _interPending = false;
        AdNetwork* net = AdNetwork::Current();
        if (!net || !net->Show(AdKind::Interstitial)) {
            // Moved out and cleared before the call, so that a callback which calls ShowFull again
            // does not have its new callback wiped.
            auto cb = std::move(_onInterClosed);
            _onInterClosed = nullptr;
            if (cb) cb(false);
        }
    }));
}

// ---- Rewarded video ----

void AdsAdapter::RequestReward(bool waiting) {
    AdNetwork* net = AdNetwork::Current();
    if (!net) return;
    // Set before the check below, so a waiting caller can join a load that is already running.
    if (waiting) WaitingReward = true;
    if (_rewardRequesting || _rewardShowing) return;
    _rewarded = false;
    Step(AdKind::Rewarded, "request");
    _rewardRequesting = true;
    _rewardObject = true;
    net->Load(AdKind::Rewarded, Request(AdKind::Rewarded, _infor.RewardId));
}

// Not a pure query: when the video is not ready it also starts a load, unless one is running or a
// video is showing.
bool AdsAdapter::IsRewardLoaded() {
    AdNetwork* net = AdNetwork::Current();
    if (!_rewardObject || !net) return false;
    if (net->IsLoaded(AdKind::Rewarded)) return true;
    RequestReward(false);
    return false;
}

void AdsAdapter::ShowReward() {
    AdNetwork* net = AdNetwork::Current();
    if (!_rewardObject || !net) {
        Report(false);
        return;
    }
    if (net->IsLoaded(AdKind::Rewarded)) {
        _rewardShowing = true;
        // A rewarded video also restarts the interstitial interval, so no interstitial follows
        // right behind it.
        _lastTimeShowInterstitial = engine::Time::time;
        if (!net->Show(AdKind::Rewarded)) {
            _rewardShowing = false;
            Report(false);
        }
        return;
    }
    RequestReward(true);
}

bool AdsAdapter::IsBusy() const {
    AdNetwork* net = AdNetwork::Current();
    return _rewardShowing || WaitingReward || _interPending || (net && net->IsShowingFullScreen());
}

void AdsAdapter::Report(bool success) {
    _api.OnRewardResult(success);
}

// ---- What the network says ----

void AdsAdapter::OnAdEvent(AdKind kind, AdEvent event, const std::string& detail) {
    AdNetwork* net = AdNetwork::Current();
    switch (kind) {
        case AdKind::Banner:
            if (event == AdEvent::Loaded) {
                _bannerRequesting = false;
                _bannerLoaded = true;
                Step(kind, "loaded");
                bannerRetry = 0;
                if (net) {
                    // Centred, moved right by 1/offsetBanner of its width, on the bottom edge.
                    const int W = net->ScreenWidth(), H = net->ScreenHeight();
                    const int w = net->BannerWidth(), h = net->BannerHeight();
                    // For a 1080 wide screen, a 640 wide banner and offset 6: 540 - 320 + 106 =
                    // 326 pixels. The max keeps a zero offset from dividing by zero.
                    const int x = W / 2 - w / 2 + w / std::max(1, _infor.offsetBanner);
                    const int y = H - h;
                    const int dpi = std::max(1, net->Dpi());
                    // Converts pixels to units of 1/160 inch: at 320 dpi, 326 becomes 163.
                    net->SetBannerPosition(x * 160 / dpi, y * 160 / dpi);
                    if (API::IsBannerShowing)
                        net->Show(AdKind::Banner);
                    else
                        net->Hide(AdKind::Banner);
                }
            } else if (event == AdEvent::FailedToLoad) {
                // Cleared before the retry, since RequestBanner returns at once while it is set.
                // The other two kinds depend on the same order.
                _bannerRequesting = false;
                _bannerLoaded = false;
                Debug("Banner failed to load: ", detail);
                if (Retry(kind, bannerRetry)) RequestBanner();
            } else if (event == AdEvent::Opening) {
                Step(kind, "opening");
            } else if (event == AdEvent::LeftApplication) {
                Step(kind, "leaving");
            }
            break;
        case AdKind::Interstitial:
            if (event == AdEvent::Loaded) {
                _interRequesting = false;
                interstitialRetry = 0;
                Step(kind, "loaded");
                if (_api.InterstitialLoaded) _api.InterstitialLoaded();
            } else if (event == AdEvent::FailedToLoad) {
                _interRequesting = false;
                Debug("Interstitial failed to load: ", detail);
                // Called for each failed load, including those that are about to be retried.
                if (_api.InterstitialAdLoadFailed) _api.InterstitialAdLoadFailed();
                if (Retry(kind, interstitialRetry)) RequestInterstitial();
            } else if (event == AdEvent::Opening) {
                Step(kind, "opening");
                SoundPaused(true);
            } else if (event == AdEvent::Closed) {
                Step(kind, "closed");
                RequestInterstitial();
                SoundPaused(false);
                auto cb = std::move(_onInterClosed);
                _onInterClosed = nullptr;
                // The interstitial callback gets true one frame later, outside the network's
                // event.
                _api.StartCoroutine(OneFrameThen(std::move(cb)));
            } else if (event == AdEvent::LeftApplication) {
                Step(kind, "leaving");
            }
            break;
        case AdKind::Rewarded:
            if (event == AdEvent::Loaded) {
                _rewardRequesting = false;
                rewardRetry = 0;
                Step(kind, "loaded");
                if (!API::IsBannerShowing && net) net->Hide(AdKind::Banner);
                if (WaitingReward && net) {
                    // Cleared before showing, so that the wait is used for one video only.
                    WaitingReward = false;
                    _rewardShowing = true;
                    _lastTimeShowInterstitial = engine::Time::time;
                    if (!net->Show(AdKind::Rewarded)) {
                        _rewardShowing = false;
                        Report(false);
                    }
                }
            } else if (event == AdEvent::FailedToLoad) {
                _rewardRequesting = false;
                Debug("reward failed to load: ", detail);
                // A waiting caller stays waiting while retries last, so a later success still
                // shows the video; false is reported only once the tries run out.
                if (Retry(kind, rewardRetry)) {
                    RequestReward(false);
                } else if (WaitingReward) {
                    WaitingReward = false;
                    ShowToast("Video Ads are unavailable at the moment");
                    Report(false);
                }
            } else if (event == AdEvent::Opening) {
                Step(kind, "opening");
                SoundPaused(true);
            } else if (event == AdEvent::EarnedReward) {
                Step(kind, "finish");
                // Only noted here; the result goes out after the video closes.
                _rewarded = true;
            } else if (event == AdEvent::Closed) {
                SoundPaused(false);
                // The flag is read a second after closing, so an EarnedReward event that arrives
                // shortly after Closed still counts.
                _api.StartCoroutine(RealSecondsThen(1.0f, [this] {
                    const bool rewarded = _rewarded;
                    if (!rewarded) ShowToast("Video Reward Not Completed");
                    // Must come before RequestReward, which refuses to load while a video is
                    // showing. That request also resets _rewarded, so it runs last.
                    _rewardShowing = false;
                    Report(rewarded);
                    Step(AdKind::Rewarded, "rewarded");
                    Step(AdKind::Rewarded, "closed");
                    RequestReward(false);
                }));
            } else if (event == AdEvent::LeftApplication) {
                Step(kind, "leaving");
            }
            break;
    }
}

}  // namespace starlock
