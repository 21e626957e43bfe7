#pragma once
/// Remote configuration on the desktop: string values by key, with defaults, filled by one fetch
/// of a JSON document (an object whose values are all strings) from an http(s) or file address.
///
/// The source is the --remote-config option, else $STARLOCK_REMOTE_CONFIG, else none (the fetch
/// then ends at once as a failure and the defaults apply). The fetch runs on a worker thread
/// under the download limits (3 s to connect, 10 s in all, 3 redirects, 256 KiB of body); its
/// result comes back on the main thread (engine/Background.hpp). The last good document is kept
/// in the data folder (remote-config.json, written atomically) and stands in for the fetched
/// values when a later start cannot fetch.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Http.hpp"

namespace engine {

/// The service's status of the last fetch.
enum class RemoteFetchStatus { Success, Failure, Throttled, Pending };
/// How the fetch task itself ended.
enum class RemoteFetchTask { Completed, Faulted, Canceled };

struct RemoteFetchResult {
    RemoteFetchTask task = RemoteFetchTask::Faulted;
    RemoteFetchStatus status = RemoteFetchStatus::Failure;
    /// Wall-clock seconds (UTC) of the document now active: the fetch, or the cached copy's fetch.
    double fetchTime = 0;
    /// Wall-clock seconds (UTC) until which fetching is throttled (status Throttled).
    double throttledUntil = 0;
    /// Why the fetch failed (empty on success).
    std::string detail;
    /// The active values are the cached copy of an earlier fetch.
    bool fromCache = false;
};

class RemoteConfig final {
public:
    RemoteConfig() = delete;

    /// Deepest nesting of arrays and objects accepted in a document.
    static constexpr int kMaxDepth = 32;

    /// The values used for keys no fetch has supplied.
    static void SetDefaults(const std::map<std::string, std::string>& defaults);
    static const std::map<std::string, std::string>& Defaults();

    /// The document's address (--remote-config); empty falls back to $STARLOCK_REMOTE_CONFIG.
    static void SetSource(const std::string& url);
    /// The address the next fetch uses, or empty when none is configured.
    static std::string Source();
    /// The download limits of the fetch (tests shorten them).
    static void SetLimits(const HttpLimits& limits);
    static const HttpLimits& Limits();

    /// Fetches once on a worker thread. On the main thread it then logs one warning for a
    /// rejected document (or per rejected key), activates the fetched or cached values, and
    /// calls `done`. A fetch already running is not started twice (`done` is still called).
    static void Fetch(std::function<void(const RemoteFetchResult&)> done);
    /// True while a fetch is running.
    static bool Fetching();

    /// The active value of `key`: the fetched one, else the default, else empty.
    static std::string GetString(const std::string& key);
    /// Whether a fetch (or the cache) supplied `key`.
    static bool HasActiveValue(const std::string& key);

    /// Reads a document: a JSON object of string values, at most kMaxDepth deep. False with
    /// `error` when it is rejected as a whole; keys whose value is not a string are left out,
    /// one entry in `rejectedKeys` each.
    static bool ParseDocument(const std::string& text, std::map<std::string, std::string>& values,
                              std::vector<std::string>& rejectedKeys, std::string& error);
    /// Whether `text` nests arrays and objects no deeper than `maxDepth` (strings are skipped).
    static bool DepthWithin(const std::string& text, int maxDepth);

    /// The cache file, remote-config.json in PlayerPrefs::CacheFolder() (empty while the
    /// preference store is in memory: nothing is cached then).
    static std::filesystem::path CacheFile();

    /// Back to no defaults, no values, no source (tests, new runs).
    static void Reset();
};

}  // namespace engine
