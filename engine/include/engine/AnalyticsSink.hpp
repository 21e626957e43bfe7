#pragma once
/// Where analytics events go on the desktop: one JSON line per event appended to
/// analytics.jsonl beside the preference store in use (the player's data folder for the game,
/// the folder of --prefs or --data-dir for other runs), and every event kept in memory in order
/// for the headless dump and tests. While the preference store is in memory (tests, plain
/// headless runs), nothing is written to disk unless a file is set. The file is moved to
/// analytics.jsonl.1 once it would grow past kMaxFileBytes.

#include <filesystem>
#include <map>
#include <memory_resource>
#include <string>
#include <vector>

#include "engine/Json.hpp"

namespace engine {

/// One analytics event with its string parameters.
struct AnalyticsEvent {
    /// Parameters by name. The sink's kept events hold theirs in memory it reserved up front.
    using Params = std::pmr::map<std::string, std::string>;
    std::string name;
    Params params;
    double wallSeconds = 0;  // WallClock::NowSeconds() when sent
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsSink final {
public:
    AnalyticsSink() = delete;

    /// Size at which analytics.jsonl is moved to analytics.jsonl.1 and started afresh (1 MiB).
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    /// Events the in-memory list has room for before it first grows, and the memory reserved
    /// once (not on the heap) for kept events' parameters: about a thousand one-parameter events.
    static constexpr std::size_t kReservedEvents = 256;
    static constexpr std::size_t kReservedParamBytes = std::size_t{128} << 10;

    /// Sends an event with no parameters.
    static void LogEvent(const std::string& name);
    /// Sends an event with one string parameter.
    static void LogEvent(const std::string& name, const std::string& param, const std::string& value);
    /// Sends an event with several string parameters.
    static void LogEvent(const std::string& name, const std::map<std::string, std::string>& params);

    /// Every event since start or since Clear(), in order.
    static const std::vector<AnalyticsEvent>& Events();
    /// Events as a JSON array (the dump's form).
    static Json EventsJson();
    static void Clear();

    /// Appends to this file from now on; an empty path goes back to the default choice.
    static void SetFile(const std::filesystem::path& file);
    /// The file lines go to now: the set file, else analytics.jsonl beside the preference store
    /// when it is on disk, else none (empty).
    static std::filesystem::path File();

private:
    /// A new event at the end of the kept list, its parameters in the reserved memory.
    static AnalyticsEvent& Keep(const std::string& name);
    /// Appends a kept event to the file.
    static void Send(const AnalyticsEvent& event);
};

}  // namespace engine
