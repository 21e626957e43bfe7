#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/AllocationCounter.hpp"
#include "app/GameTypes.hpp"
#include "engine/AnalyticsSink.hpp"
#include "engine/Application.hpp"
#include "engine/Json.hpp"
#include "engine/Objects.hpp"
#include "engine/Platform.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/SafeFile.hpp"
#include "engine/SceneFormat.hpp"
#include "engine/Time.hpp"
#include "framework/UIManager.hpp"
#include "level/LevelManager.hpp"
#include "meta/CreateLevel.hpp"
#include "meta/VictoryPanel.hpp"
#include "services/API.hpp"

namespace {

// starlock --create-levels [SCENE_FILE]: writes the level grid's buttons into the menu scene, in
// the written form of scene files.
int CreateLevels(int argc, char** argv) {
    std::string file = std::string(STARLOCK_ASSET_DIR) + "/scenes/Main_Menu.json";
    if (argc > 2) file = argv[2];
    if (argc > 3) {
        std::cerr << "starlock: --create-levels takes at most one scene file\n";
        return 2;
    }
    std::string why;
    std::optional<engine::Json> read = engine::ReadJsonFile(file, &why);
    if (!read) {
        std::cerr << "starlock: " << file << ": " << why << "\n";
        return 1;
    }
    engine::Json scene = std::move(*read);
    std::string error;
    const int written = starlock::CreateLevel::Create(scene, error);
    if (written < 0) {
        std::cerr << "starlock: " << file << ": " << error << "\n";
        return 1;
    }
    // A write cut short (a kill, a full disk) leaves the scene as it was.
    if (!engine::WriteFileSafely(file, engine::FormatScene(scene), &why)) {
        std::cerr << "starlock: cannot write " << file << " (" << why << "); it is unchanged\n";
        return 1;
    }
    std::cout << "wrote " << written << " level buttons into " << file << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--create-levels") == 0) return CreateLevels(argc, argv);
    // Maintenance: fill the service-info document's ad ids from a spreadsheet export.
    if (const int code = starlock::API::RunLoadAdsIdsCommand(argc, argv); code >= 0) return code;
    engine::RunnerHooks hooks;
    hooks.registerTypes = [](engine::Registry& registry) {
        engine::platform::RegisterEngineTypes(registry);
        starlock::RegisterGameTypes(registry);
    };
    // Each engine starts its session's analytics afresh (--bench makes one per replay; a run makes
    // one, before any event).
    hooks.installModules = [](engine::Engine& engine, const engine::RunnerOptions& options) {
        engine::AnalyticsSink::Clear();
        engine::platform::InstallModules(engine, options);
    };
    hooks.checkModules = engine::platform::CheckModules;
    hooks.runWindowed = engine::platform::RunWindowed;
    hooks.afterHeadless = engine::platform::AfterHeadless;
    hooks.alert = engine::platform::ShowAlert;
    // --bench measures play (the level runs) and the results page after a win apart; every other
    // frame is named by what it shows, for the lines of `--bench -v`.
    hooks.benchPhase = []() -> std::string {
        auto* ui = engine::FindObjectOfType<starlock::UIManager>();
        if (ui && ui->GetCurrentPage() == "CompletedPage") return "results";
        // Play: the level runs and the vortex intro is over (the player has control).
        auto* level = engine::FindObjectOfType<starlock::LevelManager>();
        if (level && level->isGameRunning && engine::Time::timeScale > 0 && !level->openTheVortex &&
            !level->closeTheVortex)
            return "play";
        if (level && (level->openTheVortex || level->closeTheVortex)) return "vortex";
        return ui ? "page " + ui->GetCurrentPage() : std::string("other");
    };
    // --replay: the level is won once it has paid its completion; lost once the game-over page shows.
    hooks.replayVerdict = []() -> engine::ReplayVerdict {
        auto* level = engine::FindObjectOfType<starlock::LevelManager>();
        if (level && level->completionPaid) {
            const int stars = starlock::VictoryPanel::CountStars(level->GetLevelData());
            return {true, true, "won with " + std::to_string(stars) + (stars == 1 ? " star" : " stars")};
        }
        auto* ui = engine::FindObjectOfType<starlock::UIManager>();
        if (ui && ui->GetCurrentPage() == "GameOverPage") return {true, false, "lost (game over)"};
        return {};
    };
    if (starlock::AllocationCount() >= 0) hooks.allocationCount = starlock::AllocationCount;
    hooks.defaultAssetRoot = STARLOCK_ASSET_DIR;
    hooks.version = STARLOCK_VERSION;
    hooks.summary = "a 2D physics puzzle-platformer";
    hooks.description =
        "Guide one small explorer through hand-built levels: work buttons, levers, doors and platforms, "
        "dodge bombs, lasers and enemies, and collect enough stars to open the star-locked exit door.\n\n"
        "Without options the game opens in a window on its splash, then the menu and its level grid. "
        "With --headless it runs a scene without a window for a fixed number of frames, the same way "
        "every time for the same options: the tests, the recorded replays and the benchmarks use it.";
    engine::Application::windowIcon = "sprites/app_icon.png";
    // The game opens on the splash, the first scene of the build list.
    hooks.defaultScene = "";
    hooks.controls =
        "Controls:\n"
        "  Left / Right or A / D   move\n"
        "  Up or Space             jump (hold to hop)\n"
        "  Escape                  pause\n"
        "  F11 or Alt+Enter        full screen\n"
        "  F3                      debug view (shapes, names, frame time)\n"
        "  F12                     screenshot (saved beside the progress file)\n"
        "  F9                      in a level: save the run so far as a replay (beside the progress file)\n"
        "  --replay FILE           Space pauses, Tab plays at 2x, . or Right steps one frame while paused\n"
        "  Gamepad                 stick or d-pad moves, south button jumps, start pauses\n"
        "  Touch                   the on-screen joystick appears after the first touch\n"
        "  Menus                   arrows or d-pad move, Enter or south presses, Escape or east goes back\n"
        "  Settings page           volumes, full screen, vsync, and new keys for move, jump and pause\n";
    return engine::RunMain(argc, argv, hooks);
}
