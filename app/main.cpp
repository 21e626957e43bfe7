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
    hooks.checkModules = engine::platform::CheckModules;
    hooks.runWindowed = engine::platform::RunWindowed;
    hooks.afterHeadless = engine::platform::AfterHeadless;
    hooks.alert = engine::platform::ShowAlert;
    hooks.defaultAssetRoot = STARLOCK_ASSET_DIR;
    // Until the splash and the menu exist the game opens on the first level.
    hooks.defaultScene = "Level_1";
    return engine::RunMain(argc, argv, hooks);
}
