#include "engine/Platform.hpp"

#include "engine/AnalyticsSink.hpp"

#include "engine/Animator.hpp"
#include "engine/AudioModule.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"
#include "engine/RenderModule.hpp"
#include "engine/Runner.hpp"
#include "engine/Screenshot.hpp"
#include "engine/Services.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"
#include "platform/window/GameWindow.hpp"

namespace engine::platform {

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
    AddUiModule(engine);
    AddAudioModule(engine);
    AddDumpSection("analytics", [] { return AnalyticsSink::EventsJson(); });
}

int RunWindowed(Engine& engine, const RunnerOptions& options) {
    return window::GameWindow::Run(engine, options);
}

bool AfterHeadless(Engine& engine, const RunnerOptions& options) {
    (void)engine;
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
