#pragma once
/// The application's dealings with the system outside the game.

#include <functional>
#include <string>

namespace engine {

class Application final {
public:
    Application() = delete;

    /// Asks the system to open `url` (a web or store address). Windowed runs hand it to the
    /// hook the platform installs; headless runs only log "OpenURL: <url>".
    static void OpenURL(const std::string& url);
    /// The opener the window platform installs; empty = log only.
    static inline std::function<void(const std::string&)> urlOpener;
    /// The last address asked for (tests).
    static const std::string& LastOpenedURL();
};

}  // namespace engine
