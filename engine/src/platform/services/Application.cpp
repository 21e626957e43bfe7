#include "engine/Application.hpp"

#include "engine/Log.hpp"

namespace engine {

namespace {
std::string g_lastUrl;
}

void Application::OpenURL(const std::string& url) {
    g_lastUrl = url;
    Log::Info("OpenURL: " + url);
    if (urlOpener) urlOpener(url);
}

const std::string& Application::LastOpenedURL() {
    return g_lastUrl;
}

}  // namespace engine
