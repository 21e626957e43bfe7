#pragma once
/// The service-info document: which advertisements run, their unit ids and pacing, and the
/// newest version of the game. Read from remote configuration as JSON.

#include <string>
#include <vector>

#include "engine/Json.hpp"

namespace starlock {

/// Highest content rating of the ads requested.
enum class MaxAdContentRating { None = 0, G = 1, PG = 2, T = 3, MA = 4 };
const char* MaxAdContentRatingName(MaxAdContentRating rating);

struct ApiInfor {
    /// Newest version number of the game; a build with a lower number offers an update.
    int versionCode = 0;
    /// Message of the update dialog.
    std::string whatNewVersion;
    /// Application id this document is meant for; also the store page GotoGame opens.
    std::string BundleId;
    /// The makers' developer page: a numeric developer id, a developer name or a full address.
    std::string StoreLink;
    bool IsUseBanner = false;
    bool IsUseInterstitial = false;
    bool IsUseReward = false;
    std::string AppName;
    /// The ad network's application id.
    std::string AppId;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardId;
    /// Horizontal banner offset divisor (at least 1).
    int offsetBanner = 6;
    /// Least seconds of game time between two full-screen ads.
    int InterstitialInterval = 60;
    /// Seconds of real time the loading overlay shows before an interstitial.
    int TimeLoading = 2;
    /// Failed loads retried at once before giving up.
    int NumTryLoad = 0;
    std::vector<std::string> TestDevices;
    std::vector<std::string> KeyWords;
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::None;
    /// Lets the game open plain http addresses (off unless a document asks; logged).
    bool AllowHttp = false;

    /// The document as JSON, keys in their order ("MaxAdContentRating" as its integer).
    engine::Json ToJson() const;
    /// Reads `text` over the defaults in `out`: missing keys keep their value, unknown keys are
    /// ignored. A field of the wrong type or out of range keeps its value with one warning in
    /// `warnings`. A text that is no JSON object (or nests too deep) leaves `out` untouched and
    /// returns false with one warning.
    static bool FromJson(const std::string& text, ApiInfor& out, std::vector<std::string>& warnings);
};

}  // namespace starlock
