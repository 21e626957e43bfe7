#include "engine/Platform.hpp"

#include <SDL.h>

#include "engine/AdNetwork.hpp"
#include "engine/AnalyticsSink.hpp"
#include "engine/Application.hpp"
#include "engine/Background.hpp"
#include "engine/RemoteConfig.hpp"

#include "engine/Animator.hpp"
#include "engine/AudioModule.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/RenderModule.hpp"
#include "engine/Runner.hpp"
#include "engine/Screenshot.hpp"
#include "engine/Services.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"
#include "platform/render/AssetLoaders.hpp"
#include "platform/window/GameWindow.hpp"

namespace engine::platform {
namespace {

/// Hands the results of worker-thread jobs (remote configuration, downloads) to the main thread
/// once per frame; headless engines wait for them so that runs repeat exactly.
class ServicesModule final : public EngineModule {
public:
    explicit ServicesModule(bool headless) : _headless(headless) {}
    ~ServicesModule() override { Background::Discard(); }
    void Update() override { Background::Poll(_headless); }

private:
    bool _headless;
};

// Empty means that the last InstallModules succeeded.
std::string g_installError;

}  // namespace

void RegisterEngineTypes(Registry& registry) {
    RegisterPhysicsTypes(registry);
    RegisterTweenTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAnimatorTypes(registry);
    RegisterAudioTypes(registry);
    RegisterUiTypes(registry);
    RegisterServiceSdkTypes(registry);
}

void InstallModules(Engine& engine, const RunnerOptions& options) {
    (void)options;
    AddPhysicsModule(engine);
    AddTweenModule(engine);
    // Drawing costs nothing headless: its draw sources run only for a screenshot.
    AddRenderModule(engine);
    // A headless run draws only for a screenshot: without one, images are measured, not read.
    render::SetReadImageEndsOnly(engine.headless() && options.screenshotFile.empty());
    AddUiModule(engine);
    AddAudioModule(engine);
    AddDumpSection("analytics", [] { return AnalyticsSink::EventsJson(); });
    engine.AddModule<ServicesModule>(engine.headless());
    g_installError.clear();
    if (!AddHouseAdNetwork(engine, options.adsScript, &g_installError)) {
        if (!options.adsFile.empty()) g_installError = "--ads " + options.adsFile + ": " + g_installError;
        AddHouseAdNetwork(engine, "", nullptr);
    }
    if (!options.remoteConfig.empty()) RemoteConfig::SetSource(options.remoteConfig);
    // Older versions kept these beside the progress; they belong in the cache folder.
    PlayerPrefs::MoveIntoCache({"remote-config.json", "icons"});
    AddDumpSection("openedUrls", [] { return Json(Application::OpenedURLs()); });
}

bool CheckModules(Engine& engine, std::string& error) {
    (void)engine;
    if (g_installError.empty()) return true;
    error = g_installError;
    return false;
}

void ShowAlert(const std::string& text) {
    // SDL returns 0 on success. If no box can be shown, the text goes to the log with SDL's
    // reason.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Starlock", text.c_str(), nullptr) != 0)
        Log::Error(text + " (" + SDL_GetError() + ")");
}

int RunWindowed(Engine& engine, const RunnerOptions& options) {
    return window::GameWindow::Run(engine, options);
}

bool AfterHeadless(Engine& engine, const RunnerOptions& options) {
    (void)engine;
    // No screenshot requested counts as success; only a failed capture returns false.
    if (options.screenshotFile.empty()) return true;
    std::string error;
    if (Screenshot::Capture(options.screenshotFile, DrawList::kReferenceWidth, DrawList::kReferenceHeight,
                            &error)) {
        Log::Info("screenshot saved: " + options.screenshotFile);
        return true;
    }
    Log::Error("screenshot " + options.screenshotFile + " failed: " + error);
    return false;
}

}  // namespace engine::platform
