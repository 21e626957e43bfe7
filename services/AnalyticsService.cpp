/*
 * Passes each event straight to the engine's sink with one string parameter; the level form fixes
 * that parameter's name, and nothing is stored here.
 */
#include "services/AnalyticsService.hpp"

#include "engine/AnalyticsSink.hpp"

namespace starlock {

void AnalyticsService::LogLevelEvent(const std::string& eventName, const std::string& level) {
    engine::AnalyticsSink::LogEvent(eventName, "Level_name", level);
}

void AnalyticsService::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& value) {
    engine::AnalyticsSink::LogEvent(eventName, paramName, value);
}

}  // namespace starlock
