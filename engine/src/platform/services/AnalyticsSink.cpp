#include "engine/AnalyticsSink.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory_resource>

#include "core/JsonText.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/WallClock.hpp"

namespace engine {

namespace {
// The kept events, and the memory reserved once for their parameters (not on the heap). A pool
// over it, so that the parameters of cleared events are used again; beyond it the heap serves
// as usual. The list is declared last: it goes first, while its parameters' memory is still there.
struct KeptEvents {
    std::array<std::byte, AnalyticsSink::kReservedParamBytes> reserved;
    std::pmr::monotonic_buffer_resource room{reserved.data(), reserved.size()};
    std::pmr::unsynchronized_pool_resource params{&room};
    std::vector<AnalyticsEvent> events;
};
KeptEvents& Kept() {
    static KeptEvents kept;
    return kept;
}
std::vector<AnalyticsEvent>& EventList() {
    return Kept().events;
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
// The event's line, written into `out` (reused, so a line that fits its room allocates nothing):
// {"event":...,"params":{...},"time":...}.
void WriteJsonLine(const AnalyticsEvent& e, std::string& out) {
    out.clear();
    out += "{\"event\":";
    jsontext::AppendString(out, e.name);
    out += ",\"params\":{";
    bool first = true;
    for (const auto& [k, v] : e.params) {
        if (!first) out += ',';
        first = false;
        jsontext::AppendString(out, k);
        out += ':';
        jsontext::AppendString(out, v);
    }
    out += "},\"time\":";
    jsontext::AppendNumber(out, e.wallSeconds);
    out += "}\n";
}

// Appends one line. Only to a regular file (never a FIFO, which would block, or a device), and
// once the file would pass the size cap it is moved to <file>.1 (replacing the older one) and a
// new file is started, so the events of a long-lived install never grow without limit.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& why) {
    bool madeFolder = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd =
            ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        // The folder is made when it is missing (only then are the path's parts split).
        if (fd < 0 && errno == ENOENT && !madeFolder && !file.parent_path().empty()) {
            madeFolder = true;
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                        0644);
        }
        if (fd < 0) return why = std::strerror(errno), false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return why = "not a regular file", false;
        }
        if (attempt == 0 && st.st_size > 0 &&
            static_cast<std::uint64_t>(st.st_size) + line.size() > AnalyticsSink::kMaxFileBytes) {
            ::close(fd);
            std::filesystem::path older = file;
            older += ".1";
            struct stat old {};
            if (::lstat(older.c_str(), &old) == 0 && !S_ISREG(old.st_mode))
                return why = older.string() + " is not a regular file", false;
            if (::rename(file.c_str(), older.c_str()) != 0) return why = std::strerror(errno), false;
            continue;
        }
        // An event log is appended to, not rewritten: a line that does not fit (a full disk) is
        // cut back off, so the next event never lands glued to half of this one.
        const ssize_t n = ::write(fd, line.data(), line.size());
        bool ok = n == static_cast<ssize_t>(line.size());
        if (!ok) {
            why = n < 0 ? std::strerror(errno) : "the disk is full";
            if (n > 0 && ::ftruncate(fd, st.st_size) != 0) why += " (a cut line is left)";
        }
        ::close(fd);
        return ok;
    }
    return why = "cannot start a new file", false;
}

}  // namespace

void AnalyticsSink::LogEvent(const std::string& name) {
    Send(Keep(name));
}

void AnalyticsSink::LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    AnalyticsEvent& e = Keep(name);
    e.params.emplace(param, value);
    Send(e);
}

void AnalyticsSink::LogEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    AnalyticsEvent& e = Keep(name);
    e.params.insert(params.begin(), params.end());
    Send(e);
}

AnalyticsEvent& AnalyticsSink::Keep(const std::string& name) {
    // Kept in order. The list and its events' parameters have room for a session's events up
    // front, so sending an event allocates nothing until that room is used.
    KeptEvents& kept = Kept();
    if (kept.events.capacity() == 0) kept.events.reserve(kReservedEvents);
    kept.events.push_back(
        AnalyticsEvent{name, AnalyticsEvent::Params(&kept.params), WallClock::NowSeconds()});
    return kept.events.back();
}

void AnalyticsSink::Send(const AnalyticsEvent& e) {
    // The file is worked out again only when the store or the chosen file changed, and the line is
    // written into kept room: sending an event allocates nothing in play.
    static std::filesystem::path file;
    static std::string fileFor, storeFor;
    if (fileFor != ChosenFile().native() || storeFor != PlayerPrefs::File().native()) {
        file = File();
        fileFor = ChosenFile().native();
        storeFor = PlayerPrefs::File().native();
    }
    if (file.empty()) return;
    static std::string line = [] {
        std::string room;
        room.reserve(4096);
        return room;
    }();
    WriteJsonLine(e, line);
    std::string why;
    if (!AppendLine(file, line, why) && !g_writeFailed) {
        g_writeFailed = true;
        Log::Warning("Analytics: cannot append to " + file.string() + " (" + why + ")");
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
    // Beside the store in use, so a run with its own --prefs or --data-dir never writes into the
    // player's data folder; with the store in memory, nowhere.
    const std::filesystem::path folder = PlayerPrefs::StoreFolder();
    if (folder.empty()) return {};
    return folder / "analytics.jsonl";
}

}  // namespace engine
