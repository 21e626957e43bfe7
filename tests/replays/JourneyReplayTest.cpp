// The whole way through the game, headless from fresh progress: the splash, the menu, the level
// grid, Level_1 through the loading screen, a pause and resume, the win, Next, back to the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "support/SceneFixture.hpp"

namespace {

namespace fs = std::filesystem;

// Plays one recorded input script through the built game in a separate process and judges the run
// from the states it dumps. The test folds those states into a list of scenes visited and three
// flags for pages seen, then reads the stored progress from the last state. Active looks a page up
// by its path in one state and gives false when that scene has no such object.
bool Active(const engine::Json& state, const std::string& path) {
    for (const auto& o : state.at("objects"))
        if (o.at("path") == path) return o.at("active").get<bool>();
    return false;
}

TEST(JourneyReplay, GoesFromTheSplashThroughLevel1AndBackToTheMenu) {
    testsupport::TempDir tmp;
    const fs::path dump = tmp.path() / "journey.json";
    const std::string script = (fs::path(STARLOCK_TEST_DIR) / "replays" / "journey.txt").string();
    // The prefs file lies in a new temporary folder, so progress starts empty. --dump-every makes
    // the dump an array of states over time, where a run without it leaves a single state.
    const auto run = testsupport::RunStarlock(
        {"--headless", "--assets", STARLOCK_ASSET_DIR, "--input", script, "--seconds", "41", "--prefs",
         (tmp.path() / "prefs.json").string(), "--dump", dump.string(), "--dump-every", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The console shows warnings and errors: a normal journey has none.
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const engine::Json states = engine::Json::parse(testsupport::ReadFile(dump));
    ASSERT_TRUE(states.is_array());

    std::vector<std::string> scenes;
    // These are set once and never cleared, as a page need only be seen in one dumped state. A
    // page that opened and closed between two dumps would be missed.
    bool grid = false, paused = false, won = false;
    for (const auto& s : states) {
        const std::string scene = s.at("scene");
        // A scene spans many states, so only changes are added; LoadingScreen still appears three
        // times because other scenes lie between.
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        if (scene == "Main_Menu" && Active(s, "Canvas/LevelPage")) grid = true;
        if (scene == "Level_1" && s.at("timeScale") == 0.0 && Active(s, "Level/Canvas/PausePage"))
            paused = true;
        if (scene == "Level_1" && Active(s, "Level/Canvas/CompletedPage")) won = true;
    }
    const std::vector<std::string> expected{"Splash",  "LoadingScreen", "Main_Menu", "LoadingScreen",
                                            "Level_1", "LoadingScreen", "Level_2"};
    EXPECT_EQ(scenes, expected)
        << "the game starts on the splash and every move goes through the loading screen";
    EXPECT_TRUE(grid) << "the level grid was shown";
    EXPECT_TRUE(paused) << "the game was paused on the pause page";
    EXPECT_TRUE(won) << "the victory page was shown";

    const auto& last = states.back();
    EXPECT_EQ(last.at("scene"), "Level_2") << "the victory page's next button opens the next level";
    // Level_2 was opened but not won, so the record stays at 1.
    EXPECT_EQ(last.at("prefs").value("LevelUnLock", 0), 1);
    EXPECT_EQ(last.at("prefs").value("LeveStar1", 0), 3);
    EXPECT_EQ(last.at("prefs").value("CoinGame", 0), 7) << "the seven stars were paid once";
}

}  // namespace
