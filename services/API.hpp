#pragma once
/// The one doorway from the game to its outside services: advertisements, remote configuration,
/// analytics and the store. A scene singleton reached from every scene.
///
/// Until an ad adapter exists (none is built into this version), every advertisement request is
/// answered at once with failure: no rewarded video is ever ready, ShowReward reports false and
/// ShowFull reports false without showing anything.

#include <functional>
#include <optional>
#include <string>

#include "engine/Fields.hpp"
#include "framework/SingletonBehaviour.hpp"

namespace starlock {

using namespace engine;

class API final : public SingletonBehaviour<API> {
public:
    static void Describe(Fields<API>& f) {
        f("Prefix", &API::Prefix);
        f("versionCode", &API::versionCode);
        f("IsEnableDebug", &API::IsEnableDebug);
        f("IsUseRemoteData", &API::IsUseRemoteData);
        f("IsTest", &API::IsTest);
        f.Method("ShowBanner", &API::ShowBanner);
        f.Method("HideBanner", &API::HideBanner);
    }

    /// Prefix of the service-info key in remote configuration.
    std::string Prefix;
    /// Version number of this build.
    int versionCode = 0;
    /// Write the facade's diagnostic log lines.
    bool IsEnableDebug = false;
    /// Fetch remote configuration at start.
    bool IsUseRemoteData = true;
    /// Use the advertising network's test ad units.
    bool IsTest = false;

    /// Whether the banner should be visible (shared, initially true).
    static inline bool IsBannerShowing = true;
    /// Rewarded videos completed in this run.
    int showGiftCount = 0;

    /// Developer and test switch: while set, a rewarded video counts as ready and ShowReward
    /// reports this value at once instead of failing. Never set in a shipped build.
    static inline std::optional<bool> testRewardResult;

    /// Shows the banner (no banner exists without an ad adapter).
    void ShowBanner();
    /// Hides the banner.
    void HideBanner();
    /// Shows an interstitial if one can be shown; `onClosed(true)` after it closes, or
    /// `onClosed(false)` at once when nothing is shown (always, without an ad adapter).
    void ShowFull(const std::function<void(bool)>& onClosed);
    /// Shows a rewarded video; `callBack(true)` only when the reward was earned. Without an ad
    /// adapter, `callBack(false)` at once.
    void ShowReward(const std::function<void(bool)>& callBack);
    /// A rewarded video can be shown now (false without an ad adapter).
    bool IsRewardLoaded();
    /// Running in the development environment instead of on a device (never in this build).
    bool IsEditor() const { return false; }
    /// Logs `content` when IsEnableDebug is set.
    void ApiDebug(const std::string& content) const;
};

}  // namespace starlock
