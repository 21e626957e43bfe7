#include "app/AllocationCounter.hpp"
#include "app/GameTypes.hpp"
#include "engine/Objects.hpp"
#include "engine/Platform.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/Time.hpp"
#include "framework/UIManager.hpp"
#include "level/LevelManager.hpp"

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
    // --bench measures play (the level runs) and the results page after a win apart.
    hooks.benchPhase = []() -> std::string {
        auto* ui = engine::FindObjectOfType<starlock::UIManager>();
        if (ui && ui->GetCurrentPage() == "CompletedPage") return "results";
        // Play: the level runs and the vortex intro is over (the player has control).
        auto* level = engine::FindObjectOfType<starlock::LevelManager>();
        return level && level->isGameRunning && engine::Time::timeScale > 0 && !level->openTheVortex &&
                       !level->closeTheVortex
                   ? "play"
                   : "other";
    };
    if (starlock::AllocationCount() >= 0) hooks.allocationCount = starlock::AllocationCount;
    hooks.defaultAssetRoot = STARLOCK_ASSET_DIR;
    // Until the splash and the menu exist the game opens on the first level.
    hooks.defaultScene = "Level_1";
    return engine::RunMain(argc, argv, hooks);
}
