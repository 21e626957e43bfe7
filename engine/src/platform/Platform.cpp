#include "engine/Platform.hpp"

#include <iostream>

#include "engine/Engine.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/Services.hpp"
#include "engine/Tween.hpp"
#include "engine/UI.hpp"

namespace engine::platform {

void RegisterEngineTypes(Registry& registry) {
    RegisterPhysicsTypes(registry);
    RegisterTweenTypes(registry);
    RegisterUiTypes(registry);
    RegisterServiceSdkTypes(registry);
    // Drawing and audio types are registered here by the render module.
}

void InstallModules(Engine& engine, const RunnerOptions& options) {
    (void)options;
    AddPhysicsModule(engine);
    AddTweenModule(engine);
    AddUiModule(engine);
}

int RunWindowed(Engine& engine, const RunnerOptions& options) {
    (void)engine;
    (void)options;
    std::cerr << "starlock: the window is not built yet; use --headless\n";
    return 1;
}

void AfterHeadless(Engine& engine, const RunnerOptions& options) {
    (void)engine;
    (void)options;
}

}  // namespace engine::platform
