// One store, one writer: a game holding a store's lock keeps a second one (windowed or headless)
// off it, without the second touching the store; a run with a store of its own is unaffected.
// Runs with their own --prefs or --data-dir never write into the player's data folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/PlayerPrefs.hpp"
#include "support/SceneFixture.hpp"

namespace {

using namespace engine;
using testsupport::ReadFile;
using testsupport::RunStarlock;
using testsupport::TempDir;
using testsupport::WriteFile;

const std::string kPlain = std::string(STARLOCK_TEST_DIR) + "/engine/core/fixtures/scenes/Plain.json";

TEST(StoreLock, ASecondGameOnOneStoreExitsWithoutTouchingIt) {
    TempDir dir;
    const auto store = dir / "prefs.json";
    const std::string saved = R"({"version": 1, "values": {"WinCount": {"type": "int", "value": 4}}})";
    WriteFile(store, saved);
    // This test process plays the first game: it holds the store's lock.
    std::string why;
    ASSERT_TRUE(PlayerPrefs::Claim(store, &why)) << why;
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        std::vector<std::string> args = {"--scene",      kPlain,   "--prefs",
                                         store.string(), "--pref", "WinCount=int:99"};
        // A window takes no frame count: it runs until closed (and here ends at the lock).
        if (headless) args.insert(args.begin(), {"--headless", "--frames", "5"});
        // A store lock that lets the second game in would leave the window open for good.
        auto r = RunStarlock(args, 60);
        EXPECT_FALSE(r.timedOut) << r.output;
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("another Starlock is already using " + store.string()), std::string::npos)
            << r.output;
        EXPECT_EQ(ReadFile(store), saved);
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.bak"));
    }
    // A run with a store of its own goes ahead.
    auto own = RunStarlock({"--headless", "--scene", kPlain, "--frames", "1", "--prefs",
                            (dir / "other.json").string(), "--pref", "WinCount=int:1"});
    EXPECT_EQ(own.exitCode, 0) << own.output;
    // Letting go of the lock (claiming another store) lets the next game in.
    ASSERT_TRUE(PlayerPrefs::Claim(dir / "elsewhere.json"));
    auto next = RunStarlock({"--headless", "--scene", kPlain, "--frames", "1", "--prefs", store.string(),
                             "--pref", "WinCount=int:5"});
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(ReadFile(store).find("\"value\": 5"), std::string::npos);
}

// The helper's time limit: a window that nobody closes is killed and reported, not waited for.
TEST(StoreLock, AGameThatNeverEndsIsKilledAtTheTestsTimeLimit) {
    TempDir dir;
    auto r = RunStarlock({"--scene", kPlain, "--prefs", (dir / "prefs.json").string()}, 3);
    EXPECT_TRUE(r.timedOut) << r.output;
    EXPECT_NE(r.output.find("killed"), std::string::npos) << r.output;
}

TEST(DataFolder, RunsWithTheirOwnStoreNeverWriteIntoThePlayersFolder) {
    TempDir dir;
    const auto home = dir / "player";
    // Everything the player's data folder could be derived from points into `home`.
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "xdg").c_str(), 1);
    setenv("STARLOCK_DATA_DIR", (home / "data").c_str(), 1);
    // Level_1 sends "LevelStart" to analytics as soon as it loads.
    auto withPrefs = RunStarlock({"--headless", "--scene", "Level_1", "--assets", STARLOCK_ASSET_DIR,
                                  "--frames", "3", "--prefs", (dir / "run" / "p.json").string()});
    auto withDataDir =
        RunStarlock({"--headless", "--scene", "Level_1", "--assets", STARLOCK_ASSET_DIR, "--frames", "3",
                     "--data-dir", (dir / "box").string(), "--pref", "Rated=int:1"});
    auto inMemory =
        RunStarlock({"--headless", "--scene", "Level_1", "--assets", STARLOCK_ASSET_DIR, "--frames", "3"});
    setenv("HOME", oldHome.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("STARLOCK_DATA_DIR");
    EXPECT_EQ(withPrefs.exitCode, 0) << withPrefs.output;
    EXPECT_EQ(withDataDir.exitCode, 0) << withDataDir.output;
    EXPECT_EQ(inMemory.exitCode, 0) << inMemory.output;
    EXPECT_NE(ReadFile(dir / "run" / "analytics.jsonl").find("LevelStart"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "box" / "analytics.jsonl").find("LevelStart"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "box" / "prefs.json").find("Rated"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home)) << "something wrote into the player's folder";
}

}  // namespace
