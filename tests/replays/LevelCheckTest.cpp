// One check over every level of the build list (assets/scenes.json): each Level_N loads
// cleanly, counts its stars right, numbers them 0..n-1, has one exit door, and its two
// recorded replays (tests/replays/Level_N-3star.txt and Level_N-1star.txt) win it with the
// stars they claim, headless, from fresh progress with "LevelUnLock" at N - 1. A new level
// needs no new test code: add it to the build list with its two replays.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "level/SetupLevel.hpp"
#include "mechanisms/Door.hpp"
#include "meta/CoinPickup.hpp"
#include "support/BuildListLevels.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

namespace fs = std::filesystem;

class LevelCheck : public GameFixture, public ::testing::WithParamInterface<ListedLevel> {};

TEST(LevelBuildList, NamesAtLeastOneLevel) {
    EXPECT_FALSE(BuildListLevels().empty()) << "assets/scenes.json lists no Level_N";
}

TEST_P(LevelCheck, LoadsCleanlyWithItsStarsCountedAndNumberedAndOneExitDoor) {
    const ListedLevel& level = GetParam();
    engine::Log::Clear();
    LoadBuildScene(level.name);
    for (const auto& line : engine::Log::Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Info) << "logged while loading: " << line.text;
    }

    std::vector<int> ids;
    for (CoinPickup* star : engine::FindObjectsOfType<CoinPickup>(true)) ids.push_back(star->CoinID);
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected(ids.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
    EXPECT_EQ(ids, expected) << "star ids must be 0..n-1, each once";

    const auto setups = engine::FindObjectsOfType<SetupLevel>(true);
    ASSERT_EQ(setups.size(), 1u) << "one SetupLevel (from templates/Level.json)";
    EXPECT_EQ(setups[0]->GetStarInScene(), static_cast<int>(ids.size()))
        << "SetupLevel.starInScenesCount must equal the star items of the level";
    EXPECT_EQ(engine::FindObjectsOfType<Door>(true).size(), 1u) << "exactly one exit door";
}

struct Claim {
    const char* suffix;  // the replay file is Level_N-<suffix>.txt
    int stars;           // the rating it wins with
};
const Claim kClaims[] = {{"3star", 3}, {"1star", 1}};

/// Seconds of the script's last event (lines "T action key", '#' comments).
double LastEventTime(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    double last = 0;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        double t = 0;
        if (words >> t) last = std::max(last, t);
    }
    return last;
}

int IntPref(const engine::Json& dump, const std::string& key) {
    const auto& prefs = dump.at("prefs");
    return prefs.contains(key) && prefs.at(key).is_number_integer() ? prefs.at(key).get<int>() : 0;
}

int StarsInLevel(const engine::Json& dump) {
    for (const auto& o : dump.at("objects"))
        for (const auto& c : o.at("components"))
            if (c.at("type") == "SetupLevel") return c.at("fields").at("starInScenesCount").get<int>();
    return -1;
}

class LevelReplays : public ::testing::TestWithParam<ListedLevel> {};

TEST_P(LevelReplays, WinWithTheStarsTheyClaim) {
    const ListedLevel& level = GetParam();
    for (const Claim& claim : kClaims) {
        const std::string file = level.name + "-" + claim.suffix + ".txt";
        SCOPED_TRACE(file);
        const fs::path script = fs::path(STARLOCK_TEST_DIR) / "replays" / file;
        ASSERT_TRUE(fs::is_regular_file(script))
            << "tests/replays/" << file << " is missing: every level of the build list needs its 3-star and "
            << "1-star replays";
        testsupport::TempDir dir;
        // The run ends a while after the last input: the door's entry and the victory page's reveal.
        const double seconds = LastEventTime(testsupport::ReadFile(script)) + 8.0;
        auto run = testsupport::RunStarlock(
            {"--headless", "--scene", level.name, "--assets", STARLOCK_ASSET_DIR, "--input", script.string(),
             "--seconds", std::to_string(seconds), "--prefs", (dir / "prefs.json").string(), "--pref",
             "LevelUnLock=int:" + std::to_string(level.number - 1), "--dump", (dir / "dump.json").string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const engine::Json dump =
            engine::Json::parse(testsupport::ReadFile(dir / "dump.json"), nullptr, false);
        ASSERT_TRUE(dump.is_object()) << run.output;
        const int stars = StarsInLevel(dump);
        EXPECT_EQ(IntPref(dump, "LevelUnLock"), level.number) << "the replay wins the level";
        EXPECT_EQ(IntPref(dump, "LeveStar" + std::to_string(level.number)), claim.stars);
        const int coins = IntPref(dump, "CoinGame");  // each collected star is paid as a coin
        if (claim.stars == 3) {
            EXPECT_EQ(coins, stars) << "a 3-star run takes every star";
        } else {
            EXPECT_GE(coins, stars * 4 / 5) << "the door opens at four fifths of the stars";
            EXPECT_LE(coins, stars);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BuildList, LevelCheck, ::testing::ValuesIn(BuildListLevels()), LevelTestName);
INSTANTIATE_TEST_SUITE_P(BuildList, LevelReplays, ::testing::ValuesIn(BuildListLevels()), LevelTestName);

}  // namespace
}  // namespace starlock::test
