#include "app/GameTypes.hpp"
#include "engine/Platform.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"

int main(int argc, char** argv) {
    engine::RunnerHooks hooks;
    hooks.registerTypes = [](engine::Registry& registry) {
        engine::platform::RegisterEngineTypes(registry);
        starlock::RegisterGameTypes(registry);
    };
    hooks.installModules = engine::platform::InstallModules;
    hooks.runWindowed = engine::platform::RunWindowed;
    hooks.afterHeadless = engine::platform::AfterHeadless;
    hooks.defaultAssetRoot = STARLOCK_ASSET_DIR;
    return engine::RunMain(argc, argv, hooks);
}
