/*
 * Decides whether a web address may be opened and hands accepted ones to urlOpener, looks for
 * installed desktop applications, and keeps two display switches. OpenURL sends its address
 * through CheckURL and goes on with the normalized form it gets back. The allow-list, the http
 * switch and the record of opened addresses share one in-process State without a lock, while full
 * screen and vsync live in PlayerPrefs and are read back from there on each query. The allow-list
 * starts empty, so until SetAllowedHosts fills it only storeHost passes.
 */
#include "engine/Application.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "platform/services/CurlApi.hpp"

namespace engine {
namespace {

struct State {
    std::vector<std::string> hosts;
    bool allowHttp = false;
    std::string last;
    std::vector<std::string> opened;
};

State& S() {
    static State s;
    return s;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

/// "market://details?id=X" -> the store's web page of X; "market://search?q=Y" -> its search.
std::string FromMarket(const std::string& url) {
    const std::string details = "market://details?id=", search = "market://search?q=";
    if (url.rfind(details, 0) == 0)
        return "https://" + Application::storeHost + "/store/apps/details?id=" + url.substr(details.size());
    if (url.rfind(search, 0) == 0)
        return "https://" + Application::storeHost + "/store/search?q=" + url.substr(search.size());
    return url;
}

struct UrlDeleter {
    void operator()(CURLU* u) const { platform::Curl()->url_cleanup(u); }  // made by the loaded library
};

// A part that is absent gives an empty string, which CheckURL relies on for its user, password and
// host tests. The text belongs to libcurl, so it is copied first and then released with libcurl's
// own free.
std::string Part(CURLU* u, CURLUPart part) {
    const platform::CurlApi* api = platform::Curl();
    char* text = nullptr;
    if (api->url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string s = text;
    api->free(text);
    return s;
}

}  // namespace

// Returns the reason for a refusal, or an empty string when the address may be opened; normalized
// is written only in that second case. It is rebuilt from the same parsed handle the checks read,
// so what gets opened is what was checked.
std::string Application::CheckURL(const std::string& rawUrl, std::string* normalized) {
    if (rawUrl.empty()) return "empty address";
    for (unsigned char c : rawUrl)
        if (c <= 0x20 || c == 0x7f) return "control character or space in the address";
    const std::string url = FromMarket(rawUrl);
    std::string unavailable;
    const platform::CurlApi* api = platform::Curl(&unavailable);
    if (!api) return "addresses cannot be checked (" + unavailable + ")";
    std::unique_ptr<CURLU, UrlDeleter> u(api->url());
    if (!u || api->url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "not a valid address";
    const std::string scheme = Lower(Part(u.get(), CURLUPART_SCHEME));
    if (scheme == "http") {
        if (!S().allowHttp) return "plain http is not allowed";
    } else if (scheme != "https") {
        return "scheme '" + scheme + "' is not allowed (https only)";
    }
    if (!Part(u.get(), CURLUPART_USER).empty() || !Part(u.get(), CURLUPART_PASSWORD).empty())
        return "user name or password in the address";
    const std::string host = Lower(Part(u.get(), CURLUPART_HOST));
    if (host.empty()) return "no host";
    const auto& hosts = S().hosts;
    if (host != Lower(storeHost) && std::find(hosts.begin(), hosts.end(), host) == hosts.end())
        return "host '" + host + "' is not on the allow-list";
    if (normalized) *normalized = Part(u.get(), CURLUPART_URL);
    return {};
}

// Works on the normalized target, not on the text passed in. Without a urlOpener an accepted
// address is still recorded and the result is still true.
bool Application::OpenURL(const std::string& url) {
    std::string target;
    const std::string reason = CheckURL(url, &target);
    if (!reason.empty()) {
        Log::Warning("OpenURL refused: " + reason + ": " + url);
        return false;
    }
    if (Lower(target.substr(0, 5)) == "http:")
        Log::Warning("OpenURL: opening a plain http address: " + target);
    State& s = S();
    s.last = target;
    s.opened.push_back(target);
    Log::Info("OpenURL: " + target);
    if (urlOpener) urlOpener(target);
    return true;
}

void Application::SetAllowedHosts(const std::vector<std::string>& hosts) {
    S().hosts.clear();
    // Lowercased because CheckURL looks for the lowercased host by exact match; subdomains need
    // entries of their own.
    for (const auto& h : hosts) S().hosts.push_back(Lower(h));
}
const std::vector<std::string>& Application::AllowedHosts() {
    return S().hosts;
}
void Application::SetAllowHttp(bool allow) {
    S().allowHttp = allow;
}
const std::string& Application::LastOpenedURL() {
    return S().last;
}
const std::vector<std::string>& Application::OpenedURLs() {
    return S().opened;
}

// Needs at least two dot-separated parts, each starting with a letter: "org.game_2" passes, "game"
// and "org.2d" do not. The loop runs while start <= size so that a trailing dot, as in "org.", is
// seen as an empty part and refused.
bool Application::IsAppIdShape(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    size_t start = 0;
    while (start <= id.size()) {
        size_t dot = id.find('.', start);
        if (dot == std::string::npos) dot = id.size();
        if (dot == start) return false;
        if (!std::isalpha(static_cast<unsigned char>(id[start]))) return false;
        for (size_t i = start; i < dot; ++i) {
            unsigned char c = static_cast<unsigned char>(id[i]);
            if (!std::isalnum(c) && c != '_') return false;
        }
        ++parts;
        start = dot + 1;
        if (dot == id.size()) break;
    }
    return parts >= 2;
}

// Looks for <root>/applications/<appId>.desktop, first in the user's data folder and then in the
// system ones. The shape test comes first because it keeps slashes and ".." out of the path.
// Relative roots are skipped, and a folder that cannot be read counts as not installed instead of
// throwing.
bool Application::IsAppInstalled(const std::string& appId) {
    if (!IsAppIdShape(appId)) return false;
    std::vector<std::filesystem::path> roots;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome == '/')
        roots.emplace_back(dataHome);
    else if (home && *home == '/')
        roots.emplace_back(std::filesystem::path(home) / ".local/share");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        std::string d = dirs.substr(start, colon - start);
        if (!d.empty() && d.front() == '/') roots.emplace_back(d);
        start = colon + 1;
    }
    for (const auto& root : roots) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(root / "applications" / (appId + ".desktop"), ec)) return true;
    }
    return false;
}

// Leaves storeHost, urlOpener and the stored display switches alone.
void Application::Reset() {
    State& s = S();
    s.hosts.clear();
    s.allowHttp = false;
    s.last.clear();
    s.opened.clear();
}

namespace {

bool ReadSwitch(const char* key, bool fallback) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    const int missing = -12345;
    // The default handed over is neither 0 nor 1, so if it comes back it ends in the warning below
    // and is not mistaken for a setting.
    const int value = PlayerPrefs::GetInt(key, missing);
    if (value == 0 || value == 1) return value == 1;
    Log::Warning(std::string("Setting '") + key + "' is not 0 or 1; using " + (fallback ? "1" : "0"));
    return fallback;
}

void ApplyDisplay() {
    if (Application::displayApplier)
        Application::displayApplier(Application::IsFullScreen(), Application::IsVSync());
}

}  // namespace

bool Application::IsFullScreen() {
    return ReadSwitch("FullScreen", false);
}

void Application::SetFullScreen(bool on) {
    // Stored before applying, because ApplyDisplay reads both switches back from PlayerPrefs.
    PlayerPrefs::SetInt("FullScreen", on ? 1 : 0);
    ApplyDisplay();
}

bool Application::IsVSync() {
    return ReadSwitch("VSync", true);
}

void Application::SetVSync(bool on) {
    PlayerPrefs::SetInt("VSync", on ? 1 : 0);
    ApplyDisplay();
}

}  // namespace engine
