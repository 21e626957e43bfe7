#pragma once
/// Web downloads for the services: one blocking GET with hard limits, meant to run on a worker
/// thread. Only http, https and file addresses are fetched; everything else is refused before
/// any connection is made. Nothing here touches the log or any other shared engine state, so it
/// is safe to call from any thread.

#include <cstddef>
#include <string>

namespace engine {

/// The limits every service download runs under.
struct HttpLimits {
    /// Milliseconds allowed to connect.
    long connectTimeoutMs = 3000;
    /// Milliseconds allowed for the whole transfer, redirects included.
    long totalTimeoutMs = 10000;
    /// Redirects followed before giving up.
    long maxRedirects = 3;
    /// Bytes of body accepted, counted as they arrive (a Content-Length header is not trusted).
    std::size_t maxBody = 256 * 1024;
    /// Accept file:// addresses (regular files only, same size cap).
    bool allowFile = true;
};

/// What one download gave.
struct HttpResponse {
    enum class Outcome {
        Ok,         // 2xx with a body within the cap
        Failed,     // any error: connection, timeout, too large, bad status, bad address
        Throttled,  // HTTP 429; retryAfterSeconds says for how long
    };
    Outcome outcome = Outcome::Failed;
    /// HTTP status (0 for file:// and for transfers that never got one).
    long status = 0;
    std::string body;
    /// Why it failed, for the log.
    std::string error;
    /// From Retry-After on a 429 (0 when absent).
    double retryAfterSeconds = 0;
    bool ok() const { return outcome == Outcome::Ok; }
};

/// Downloads `url` under `limits`. Blocking; call it from a worker thread.
HttpResponse HttpGet(const std::string& url, const HttpLimits& limits = {});

/// While set, every transfer running on any thread ends within a fraction of a second (libcurl's
/// progress callback answers "stop") and new ones fail at once, with the error "transfer aborted:
/// the game is closing". The engine sets it when it shuts down and clears it after.
void AbortTransfers(bool abort);

/// True when `url` starts with "file://" (any case).
bool IsFileUrl(const std::string& url);

}  // namespace engine
