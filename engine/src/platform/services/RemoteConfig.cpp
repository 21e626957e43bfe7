/*
 * Fetches a JSON object of string values over HTTP and answers lookups from it, with built-in
 * defaults behind it. Fetch copies the source, limits and cache path into a background job, where
 * Work downloads and parses the document or falls back to the cache file. Finish then runs on the
 * main thread: it replaces the active values, rewrites the cache after a success and calls the
 * waiting callbacks. The shared State has no lock, so the worker must not touch it.
 */
#include "engine/RemoteConfig.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/Background.hpp"
#include "engine/FileReader.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/WallClock.hpp"

namespace engine {
namespace {

struct State {
    std::map<std::string, std::string> defaults;
    // Replaced as a whole, not merged: a key missing from the newest document goes back to its
    // default.
    std::map<std::string, std::string> active;
    std::string source;
    HttpLimits limits;
    // Set by Fetch and cleared by Finish; in between, further callers only join the waiting list,
    // so one download serves them all.
    bool fetching = false;
    std::vector<std::function<void(const RemoteFetchResult&)>> waiting;
};

State& S() {
    static State s;
    return s;
}

/// What the worker found; turned into log lines and values on the main thread.
struct WorkerResult {
    RemoteFetchResult result;
    std::map<std::string, std::string> values;
    std::vector<std::string> rejectedKeys;
    std::string rejection;  // the whole document was refused: one warning
    // Set for a parsed download and for a usable cache alike; result.fromCache tells the two
    // apart.
    bool haveValues = false;
    bool cacheUnusable = false;
    // Seconds from the answer, not a point in time; Finish adds the clock to it.
    double retryAfter = 0;
};

// Reads what Finish wrote. False means the file is unusable as a whole, while a single entry that
// is not a string is merely skipped. A missing fetchTime leaves the caller's value alone.
bool ReadCache(const std::filesystem::path& file, std::map<std::string, std::string>& values,
               double& fetchTime) {
    if (file.empty()) return false;
    std::string text;
    if (ReadFile(file, text, nullptr, 4 * 256 * 1024) != ReadStatus::Ok) return false;
    // Checked on the raw text, so that a deeply nested file is refused before the parser builds
    // anything from it.
    if (!RemoteConfig::DepthWithin(text, RemoteConfig::kMaxDepth)) return false;
    auto parsed = ParseJson(text, nullptr, RemoteConfig::kMaxDepth);
    if (!parsed) return false;
    Json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) return false;
    if (doc.contains("fetchTime") && doc["fetchTime"].is_number()) fetchTime = doc["fetchTime"].get<double>();
    // UtcText casts this to time_t, which is undefined for infinity or NaN.
    if (!std::isfinite(fetchTime)) fetchTime = 0;
    for (auto& [k, v] : doc["values"].items())
        if (v.is_string()) values[k] = v.get<std::string>();
    return true;
}

/// Temporary file, flush, fsync, rename, fsync of the folder.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path tmp = file.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t written = 0;
    // A write may take fewer bytes than asked: if 600 of 1000 are taken, the next round starts at
    // offset 600 with 400 left.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // Has to come before the rename, or a crash could leave the final name pointing at data that
    // never reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is recorded in the folder, hence this second sync. The new file is already
    // in place, so trouble here does not turn the result into a failure.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// For example, 0 gives "1970-01-01 00:00:00 UTC", 23 characters.
std::string UtcText(double seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

// Runs on the worker, so it takes everything as arguments and leaves logging to Finish. A result
// served from the cache keeps its failure status and detail; fromCache shows that values were
// found all the same.
WorkerResult Work(const std::string& source, const HttpLimits& limits, const std::filesystem::path& cache) {
    WorkerResult w;
    if (source.empty()) {
        w.result.detail = "no remote configuration source is set";
        return w;  // no source: no cache either, the built-in defaults apply
    }
    HttpResponse response = HttpGet(source, limits);
    // Tested ahead of the general failure so that the waiting time is kept; the cache is still
    // tried afterwards.
    if (response.outcome == HttpResponse::Outcome::Throttled) {
        w.result.status = RemoteFetchStatus::Throttled;
        w.result.detail = response.error;
        w.retryAfter = response.retryAfterSeconds;
    } else if (!response.ok()) {
        w.result.detail = response.error;
    } else {
        std::string error;
        if (RemoteConfig::ParseDocument(response.body, w.values, w.rejectedKeys, error)) {
            w.result.task = RemoteFetchTask::Completed;
            w.result.status = RemoteFetchStatus::Success;
            w.haveValues = true;
            return w;
        }
        w.rejection = error;
        w.result.detail = error;
        // ReadCache adds to the map without clearing it, so nothing of a refused document may be
        // left to mix with cached values.
        w.values.clear();
        w.rejectedKeys.clear();
    }
    double fetchTime = 0;
    if (ReadCache(cache, w.values, fetchTime)) {
        w.haveValues = true;
        w.result.fromCache = true;
        w.result.fetchTime = fetchTime;
    } else {
        w.values.clear();
    }
    return w;
}

// Values are put in place before the callbacks run, so a callback that calls GetString already
// sees the new ones.
void Finish(WorkerResult w, const std::string& source, const std::filesystem::path& cache) {
    State& s = S();
    // Cleared ahead of the callbacks, so that one of them can call Fetch and start a new download.
    s.fetching = false;
    RemoteFetchResult& r = w.result;
    if (!w.rejection.empty())
        Log::Warning("remote config " + source + ": " + w.rejection + "; the document is ignored");
    for (const auto& key : w.rejectedKeys)
        Log::Warning("remote config " + source + ": value of '" + key +
                     "' is not a string; it keeps its default");
    // With the clock at 1000 and a wait of 60, throttledUntil becomes 1060.
    if (r.status == RemoteFetchStatus::Throttled) r.throttledUntil = WallClock::NowSeconds() + w.retryAfter;
    if (r.status == RemoteFetchStatus::Success) {
        r.fetchTime = WallClock::NowSeconds();
        s.active = w.values;
        Log::Info("remote config: fetched " + std::to_string(w.values.size()) + " values from " + source);
        if (!cache.empty()) {
            Json doc = Json::object();
            doc["fetchTime"] = r.fetchTime;
            doc["source"] = source;
            doc["values"] = Json(w.values);
            std::error_code ec;
            // The error is not looked at: without the folder, WriteAtomically fails to open its
            // file and the warning below is given.
            std::filesystem::create_directories(cache.parent_path(), ec);
            if (!WriteAtomically(cache, doc.dump(1) + "\n"))
                Log::Warning("remote config: cannot write the cache " + cache.string());
        }
    } else if (w.haveValues && r.fromCache) {
        s.active = w.values;
        Log::Info("remote config: fetch failed (" + r.detail + "); using the cached copy fetched " +
                  UtcText(r.fetchTime));
    } else if (source.empty()) {
        Log::Info("remote config: no source set; the built-in defaults apply");
    } else {
        Log::Info("remote config: fetch failed (" + r.detail + "); the built-in defaults apply");
    }
    // Taken out first, because a callback that calls Fetch appends to s.waiting and would
    // otherwise grow the vector being looped over.
    auto waiting = std::move(s.waiting);
    // A moved-from vector is valid but its content is unspecified; this makes it empty for
    // certain.
    s.waiting.clear();
    for (auto& done : waiting)
        if (done) done(r);
}

}  // namespace

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    S().defaults = defaults;
}
const std::map<std::string, std::string>& RemoteConfig::Defaults() {
    return S().defaults;
}
void RemoteConfig::SetSource(const std::string& url) {
    // A download already running keeps the address it was started with.
    S().source = url;
}
// A source set in code wins over the environment variable. With neither, the result is empty, and
// Work then skips both the network and the cache.
std::string RemoteConfig::Source() {
    if (!S().source.empty()) return S().source;
    if (const char* env = std::getenv("STARLOCK_REMOTE_CONFIG")) return env;
    return {};
}
void RemoteConfig::SetLimits(const HttpLimits& limits) {
    S().limits = limits;
}
const HttpLimits& RemoteConfig::Limits() {
    return S().limits;
}

// Three calls made before the first one finishes cause one download, and all three callbacks get
// the same result, fetched with the source and limits of the first call.
void RemoteConfig::Fetch(std::function<void(const RemoteFetchResult&)> done) {
    State& s = S();
    s.waiting.push_back(std::move(done));
    if (s.fetching) return;
    s.fetching = true;
    // These three are read here, on the calling side, since State may change while the worker
    // runs.
    const std::string source = Source();
    const HttpLimits limits = s.limits;
    const std::filesystem::path cache = CacheFile();
    Background::Run([source, limits, cache]() -> std::function<void()> {
        WorkerResult w = Work(source, limits, cache);
        // The returned function is the main-thread half. It is mutable so that the captured result
        // can be moved on into Finish.
        return [w = std::move(w), source, cache]() mutable { Finish(std::move(w), source, cache); };
    });
}

bool RemoteConfig::Fetching() {
    return S().fetching;
}

// An active value wins even when it is an empty string. A key found in neither map also gives an
// empty string; HasActiveValue tells whether the fetched values hold it.
std::string RemoteConfig::GetString(const std::string& key) {
    const State& s = S();
    if (auto it = s.active.find(key); it != s.active.end()) return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
    return {};
}

bool RemoteConfig::HasActiveValue(const std::string& key) {
    return S().active.count(key) != 0;
}

// Counts open brackets without parsing. With maxDepth 2, {"a":[1]} passes, {"a":[[1]]} fails at
// the third bracket, and {"a":"[["} reaches only 1 because brackets inside strings are skipped.
// Unbalanced text is left to the parser.
bool RemoteConfig::DepthWithin(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// False refuses the whole document and sets error. True can still come with rejected keys:
// {"a":"1","b":2} yields the value a and the rejected key b. An empty object is a success with no
// values.
bool RemoteConfig::ParseDocument(const std::string& text, std::map<std::string, std::string>& values,
                                 std::vector<std::string>& rejectedKeys, std::string& error) {
    values.clear();
    rejectedKeys.clear();
    // The comma expression stores the message, then returns false.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return error = "empty document", false;
    if (!DepthWithin(text, kMaxDepth))
        return error = "nested deeper than " + std::to_string(kMaxDepth) + " levels", false;
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = "not valid JSON", false;
    if (!doc.is_object())
        return error = std::string("a JSON ") + doc.type_name() + " instead of an object", false;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            rejectedKeys.push_back(key);
    }
    return true;
}

// An empty path means there is no cache: ReadCache then reports failure and Finish writes nothing.
std::filesystem::path RemoteConfig::CacheFile() {
    const auto folder = PlayerPrefs::CacheFolder();
    if (folder.empty()) return {};
    return folder / "remote-config.json";
}

// Callbacks still waiting are dropped without being called. Clearing fetching lets the next Fetch
// start a job of its own.
void RemoteConfig::Reset() {
    Background::Discard();
    State& s = S();
    s.defaults.clear();
    s.active.clear();
    s.source.clear();
    s.limits = HttpLimits{};
    s.fetching = false;
    s.waiting.clear();
}

}  // namespace engine
