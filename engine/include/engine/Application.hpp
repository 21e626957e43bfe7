#pragma once
/// The application's dealings with the system outside the game: opening addresses through one
/// gate, and asking whether another application is installed.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application final {
public:
    Application() = delete;

    /// Asks the system to open `url` (a web or store address), if the gate lets it through:
    /// https only (http too once AllowHttp is set), a host on the allow-list, no user name or
    /// password, no control characters or spaces. "market://details?id=" and
    /// "market://search?q=" links are opened as their web store page. A refused address logs a
    /// warning naming the reason and returns false. Windowed runs hand the address to the opener
    /// the platform installs (SDL_OpenURL, never a shell); headless runs only record it
    /// (OpenedURLs, "openedUrls" in the dump).
    static bool OpenURL(const std::string& url);
    /// Why the gate refuses `url` (empty when it passes). `normalized` receives what would open.
    static std::string CheckURL(const std::string& url, std::string* normalized = nullptr);

    /// The hosts addresses may point at besides the store's (exact names, lower case). Set by the
    /// game from its built-in settings; nothing fetched at run time adds to it.
    static void SetAllowedHosts(const std::vector<std::string>& hosts);
    static const std::vector<std::string>& AllowedHosts();
    /// Lets plain http through (with a warning each time); off by default.
    static void SetAllowHttp(bool allow);
    /// The host of the web store: always allowed, and market:// links open on it.
    static inline std::string storeHost = "play.google.com";

    /// The opener the window platform installs; empty = record only.
    static inline std::function<void(const std::string&)> urlOpener;
    /// The last address opened (tests).
    static const std::string& LastOpenedURL();
    /// Every address opened in this run, in order.
    static const std::vector<std::string>& OpenedURLs();

    /// Whether the application with the reverse-domain id `appId` (for example
    /// "com.example.game") is installed: a desktop entry <appId>.desktop exists in an
    /// "applications" folder of $XDG_DATA_HOME or $XDG_DATA_DIRS. False for ids of any other
    /// shape and on any error.
    static bool IsAppInstalled(const std::string& appId);
    /// Whether `appId` has the reverse-domain shape (letters, digits, '_' in dot-separated parts,
    /// at least two parts, each starting with a letter).
    static bool IsAppIdShape(const std::string& appId);

    /// Back to no hosts, no http, nothing opened (tests).
    static void Reset();

    /// Full screen and vertical sync, stored in the preference store ("FullScreen", "VSync",
    /// 0 or 1; anything else reads as the default, windowed with vsync, and logs a warning).
    /// Setting one applies it at once in a window and again at the next start.
    static bool IsFullScreen();
    static void SetFullScreen(bool on);
    static bool IsVSync();
    static void SetVSync(bool on);
    /// The window's icon: the asset path of a PNG (empty: the system's default icon). Set by the
    /// game before the window opens; a missing or unreadable file logs a warning and the window
    /// opens without it.
    static inline std::string windowIcon;

    /// Applies the two settings to the window; the window platform installs it.
    static inline std::function<void(bool fullScreen, bool vsync)> displayApplier;
};

}  // namespace engine
