#include "engine/Platform.hpp"

#include <iostream>

#include "engine/Engine.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"

namespace engine::platform {

void RegisterEngineTypes(Registry& registry) { (void)registry; }

void InstallModules(Engine& engine, const RunnerOptions& options) {
    (void)engine;
    (void)options;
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
