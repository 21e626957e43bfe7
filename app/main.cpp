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
    hooks.controls =
        "Controls:\n"
        "  Left / Right or A / D   move\n"
        "  Up or Space             jump (hold to hop)\n"
        "  Escape                  pause\n"
        "  F11 or Alt+Enter        full screen\n"
        "  F3                      debug view (shapes, names, frame time)\n"
        "  F12                     screenshot (saved beside the progress file)\n"
        "  Gamepad                 stick or d-pad moves, south button jumps, start pauses\n"
        "  Touch                   the on-screen joystick appears after the first touch\n";
    return engine::RunMain(argc, argv, hooks);
}
