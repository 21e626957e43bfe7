#pragma once
/// The game's wrapper around the advertising network: loads the three kinds of ad, retries
/// failed loads, paces full-screen ads and reports every step to analytics as "Ads". Made and
/// started by the facade once the service-info document has passed its check; owned by it.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/AdNetwork.hpp"
#include "services/ApiInfor.hpp"

namespace starlock {

class API;

class AdsAdapter final {
public:
    explicit AdsAdapter(API& api);
    ~AdsAdapter();
    AdsAdapter(const AdsAdapter&) = delete;
    AdsAdapter& operator=(const AdsAdapter&) = delete;

    /// Keeps the document and requests what it switches on.
    void Start(const ApiInfor& infor);
    const ApiInfor& infor() const { return _infor; }

    // ---- Banner ----
    void RequestBanner();
    /// Shows a loaded banner, or requests one when the view has not loaded.
    void ShowBanner();
    void HideBanner();
    bool HasBannerView() const { return _bannerView; }
    bool IsBannerLoaded() const { return _bannerLoaded; }

    // ---- Interstitial ----
    void RequestInterstitial();
    /// `onClosed(true)` one frame after it closes, or `onClosed(false)` at once.
    void ShowFull(std::function<void(bool)> onClosed);
    bool IsInterstitialLoaded() const;

    // ---- Rewarded video ----
    /// Only when none is running or showing; `waiting` shows it the moment it loads.
    void RequestReward(bool waiting);
    /// Shows (or waits for) a rewarded video; the result reaches API::OnRewardResult.
    void ShowReward();
    bool IsRewardLoaded();

    /// A full-screen ad is open, about to open, or a rewarded video is being waited for.
    bool IsBusy() const;

    /// Game time (Time::time) of the last full-screen ad.
    double _lastTimeShowInterstitial = 0;
    int bannerRetry = 0, interstitialRetry = 0, rewardRetry = 0;

    /// Show the rewarded video as soon as it has loaded (shared between adapters).
    static inline bool WaitingReward = false;

private:
    void OnAdEvent(engine::AdKind kind, engine::AdEvent event, const std::string& detail);
    /// The retry rule; true when a new request was made.
    bool Retry(engine::AdKind kind, int& count);
    /// The request for one kind of ad, built from the service settings once.
    const engine::AdRequest& Request(engine::AdKind kind, const std::string& unitId);
    void Report(bool success);
    void SoundPaused(bool paused);
    /// A debug line "what" + "detail" through the facade.
    void Debug(std::string_view what, std::string_view detail);

    API& _api;
    ApiInfor _infor;
    std::array<engine::AdRequest, 3> _requests;  // by AdKind
    std::string _debugLine;
    bool _bannerView = false, _bannerRequesting = false, _bannerLoaded = false;
    bool _interObject = false, _interRequesting = false, _interPending = false;
    std::function<void(bool)> _onInterClosed;
    bool _rewardObject = false, _rewardRequesting = false, _rewardShowing = false, _rewarded = false;
};

}  // namespace starlock
