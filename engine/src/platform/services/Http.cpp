/*
 * Fetches an address and returns the result in one blocking call. File addresses are read from
 * disk when the limits allow it; http and https go through libcurl, whose functions are reached
 * through a table obtained at run time. A process-wide flag, set by AbortTransfers, stops running
 * transfers and refuses new ones. Failures return an error text and an empty body, so callers
 * never see a partial download.
 */
#include "engine/Http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "engine/FileReader.hpp"
#include "platform/services/CurlApi.hpp"

namespace engine {
namespace {

// Points at the body of the response being built, which must outlive the transfer. `overflow`
// tells a stop at the size limit apart from other write errors.
struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflow = false;
};

// Atomic, because the flag may be set from a different thread than the one running a transfer.
std::atomic<bool>& Aborting() {
    static std::atomic<bool> aborting{false};
    return aborting;
}

// libcurl asks this several times a second while a transfer runs, waits or connects; a
// non-zero answer ends the transfer at once.
int Progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Aborting().load(std::memory_order_relaxed) ? 1 : 0;
}

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // A body of exactly `cap` bytes still fits. With a cap of 100 and 90 bytes held, a chunk of 10
    // is taken, while one of 11 is refused whole.
    if (sink->body->size() + n > sink->cap) {
        sink->overflow = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    sink->body->append(data, n);
    return n;
}

std::string Lower(std::string s) {
    // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
    // above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

/// "file:///path" or "file://localhost/path" -> "/path"; empty when it names another host.
std::string FilePath(const std::string& url) {
    // Call only after IsFileUrl: the first 7 characters are cut off unseen, and substr throws on a
    // shorter string.
    std::string rest = url.substr(7);
    if (Lower(rest.substr(0, 9)) == "localhost") rest = rest.substr(9);
    if (rest.empty() || rest.front() != '/') return {};
    return rest;
}

HttpResponse ReadFileUrl(const std::string& url, const HttpLimits& limits) {
    HttpResponse r;
    if (!limits.allowFile) return r.error = "file addresses are not allowed here", r;
    const std::string path = FilePath(url);
    if (path.empty()) return r.error = "file address without an absolute local path", r;
    std::string why;
    if (ReadFile(path, r.body, &why, limits.maxBody) != ReadStatus::Ok) {
        r.body.clear();
        return r.error = why, r;
    }
    r.outcome = HttpResponse::Outcome::Ok;
    return r;
}

}  // namespace

// Stays in force until called with false, for every transfer in the process.
void AbortTransfers(bool abort) {
    Aborting().store(abort);
}

bool IsFileUrl(const std::string& url) {
    return Lower(url.substr(0, 7)) == "file://";
}

HttpResponse HttpGet(const std::string& url, const HttpLimits& limits) {
    if (IsFileUrl(url)) return ReadFileUrl(url, limits);
    HttpResponse r;
    const std::string lower = Lower(url);
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
        return r.error = "only http, https and file addresses are fetched", r;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return r.error = "control character in the address", r;

    // Checked before libcurl is even loaded, so shutting down does not start new work.
    if (Aborting().load()) return r.error = "transfer aborted: the game is closing", r;
    std::string unavailable;
    const platform::CurlApi* api = platform::Curl(&unavailable);
    if (!api) return r.error = "the network library cannot be loaded (" + unavailable + ")", r;
    CURL* curl = api->easy_init();
    if (!curl) return r.error = "cannot start a transfer", r;
    Sink sink{&r.body, limits.maxBody};
    // Zeroed so that an empty first character later means libcurl left no message, and the general
    // text for the code is used instead.
    char errorText[CURL_ERROR_SIZE] = {};
    api->easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which would disturb a program with several
    // threads.
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds redirects to the same two schemes, so a server cannot lead the transfer to a file
    // address past `allowFile`.
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    api->easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Progress is called only when this is switched to 0; without it an abort would go unnoticed.
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api->easy_setopt(curl, CURLOPT_USERAGENT, "Starlock");
    // Compressed bodies would be counted before inflation; ask for none.
    api->easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, nullptr);
    const CURLcode code = api->easy_perform(curl);
    // Both values must be read before the cleanup, which destroys the handle.
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_off_t retryAfter = 0;
    api->easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter);
    api->easy_cleanup(curl);

    // Tested before the result code, since an overflow also ends in a write error whose text would
    // not mention the limit.
    if (sink.overflow) {
        r.body.clear();
        r.error = "body larger than " + std::to_string(limits.maxBody) + " bytes";
        return r;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.body.clear();
        r.error = "transfer aborted: the game is closing";
        return r;
    }
    if (code != CURLE_OK) {
        r.body.clear();
        r.error = errorText[0] ? errorText : api->easy_strerror(code);
        return r;
    }
    // Kept apart from other failures so the caller can wait before retrying. The delay is 0 when
    // the server names none.
    if (r.status == 429) {
        r.body.clear();
        r.outcome = HttpResponse::Outcome::Throttled;
        r.retryAfterSeconds = static_cast<double>(retryAfter);
        r.error = "HTTP 429";
        return r;
    }
    if (r.status < 200 || r.status > 299) {
        r.body.clear();
        r.error = "HTTP " + std::to_string(r.status);
        return r;
    }
    r.outcome = HttpResponse::Outcome::Ok;
    return r;
}

}  // namespace engine
