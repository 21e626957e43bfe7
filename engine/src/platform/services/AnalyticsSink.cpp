#include "engine/AnalyticsSink.hpp"

#include <fstream>

#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/WallClock.hpp"

namespace engine {

namespace {
std::vector<AnalyticsEvent>& EventList() {
    static std::vector<AnalyticsEvent> events;
    return events;
}
std::filesystem::path& ChosenFile() {
    static std::filesystem::path file;
    return file;
}
bool g_writeFailed = false;  // warn once, not once per event

Json ToJsonLine(const AnalyticsEvent& e) {
    Json params = Json::object();
    for (const auto& [k, v] : e.params) params[k] = v;
    return Json{{"event", e.name}, {"params", params}, {"time", e.wallSeconds}};
}
}  // namespace

void AnalyticsSink::LogEvent(const std::string& name) {
    LogEvent(name, std::map<std::string, std::string>{});
}

void AnalyticsSink::LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    LogEvent(name, std::map<std::string, std::string>{{param, value}});
}

void AnalyticsSink::LogEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    AnalyticsEvent e{name, params, WallClock::NowSeconds()};
    EventList().push_back(e);
    const auto file = File();
    if (file.empty()) return;
    std::ofstream out(file, std::ios::app);
    if (out) out << ToJsonLine(e).dump() << '\n';
    if (!out && !g_writeFailed) {
        g_writeFailed = true;
        Log::Warning("Analytics: cannot append to " + file.string());
    }
}

const std::vector<AnalyticsEvent>& AnalyticsSink::Events() {
    return EventList();
}

Json AnalyticsSink::EventsJson() {
    Json a = Json::array();
    for (const auto& e : EventList()) a.push_back(ToJsonLine(e));
    return a;
}

void AnalyticsSink::Clear() {
    EventList().clear();
}

void AnalyticsSink::SetFile(const std::filesystem::path& file) {
    ChosenFile() = file;
    g_writeFailed = false;
}

std::filesystem::path AnalyticsSink::File() {
    if (!ChosenFile().empty()) return ChosenFile();
    if (PlayerPrefs::File().empty()) return {};
    return PlayerPrefs::DataFolder() / "analytics.jsonl";
}

}  // namespace engine
