#pragma once
/// The game's analytics events. Game code sends events only through here.

#include <string>

namespace starlock {

class AnalyticsService final {
public:
    AnalyticsService() = delete;

    /// Sends `eventName` ("LevelStart", "LevelCompleted", "RewinCoin", "RewinAds",
    /// "DoubleCoinAds") with the one parameter "Level_name" = `level` (the active scene's name).
    static void LogLevelEvent(const std::string& eventName, const std::string& level);
    /// Sends `eventName` with one string parameter.
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& value);
};

}  // namespace starlock
