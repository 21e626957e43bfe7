/*
 * Opens libcurl at run time and fills a table of function pointers that the rest of the engine
 * calls through. The first Curl() call runs Load and Open once, and the outcome, good or bad, is
 * kept for the whole process, so a failure is not tried again. UseCurlLibrary therefore has to
 * come before it.
 */
#include "platform/services/CurlApi.hpp"

#include "engine/Log.hpp"
#include "engine/MainThreadDispatcher.hpp"
#include "platform/SharedLibrary.hpp"

namespace engine::platform {
namespace {

std::string& Soname() {
    static std::string name = STARLOCK_CURL_SONAME;
    return name;
}

struct Loaded {
    CurlApi api;
    bool ok = false;
    std::string why;
};

Loaded Open() {
    Loaded l;
    // Static, so that the library object outlives this call: the pointers in the table lead into
    // it.
    static SharedLibrary library(Soname());
    if (!library.Open(&l.why)) return l;
    std::string missing;
    CurlApi& a = l.api;
    decltype(&curl_global_init) globalInit = nullptr;
    library.Bind(globalInit, "curl_global_init", missing);
    library.Bind(a.easy_init, "curl_easy_init", missing);
    library.Bind(a.easy_setopt, "curl_easy_setopt", missing);
    library.Bind(a.easy_perform, "curl_easy_perform", missing);
    library.Bind(a.easy_getinfo, "curl_easy_getinfo", missing);
    library.Bind(a.easy_cleanup, "curl_easy_cleanup", missing);
    library.Bind(a.easy_strerror, "curl_easy_strerror", missing);
    library.Bind(a.url, "curl_url", missing);
    library.Bind(a.url_set, "curl_url_set", missing);
    library.Bind(a.url_get, "curl_url_get", missing);
    library.Bind(a.url_cleanup, "curl_url_cleanup", missing);
    library.Bind(a.free, "curl_free", missing);
    if (!missing.empty()) {
        l.why = "libcurl lacks " + missing;
        return l;
    }
    // Runs only when no function is missing, and before Curl() hands out the table, so no caller
    // gets ahead of libcurl's global setup.
    globalInit(CURL_GLOBAL_DEFAULT);
    l.ok = true;
    return l;
}

Loaded Load() {
    Loaded l = Open();
    // Said once, on the main thread (this may run on a worker); every fetch then fails as
    // fetches do without a network.
    if (!l.ok)
        MainThreadDispatcher::Post([why = l.why] {
            Log::Warning("network: libcurl cannot be used (" + why + "); nothing is fetched");
        });
    return l;
}

}  // namespace

void UseCurlLibrary(const std::string& soname) {
    Soname() = soname;
}

const CurlApi* Curl(std::string* why) {
    static const Loaded loaded = Load();  // once, whichever thread asks first
    if (!loaded.ok && why) *why = loaded.why;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine::platform
