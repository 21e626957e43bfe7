// The recorded Level_1 replays, run headless through the built game: each must win the level
// and leave the stored progress it always left. Progress persists from one run to the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "support/SceneFixture.hpp"

namespace {

namespace fs = std::filesystem;

struct Replay {
    const char* file;
    double seconds;  // the run's length: the entry sequence and the victory page's reveal included
};
const Replay kThreeStars{"Level_1-3star.txt", 22};
const Replay kOneStar{"Level_1-1star.txt", 68};
const Replay kGameOver{"Level_1-gameover.txt", 10};

struct Outcome {
    engine::Json dump;
    int exitCode = -1;
    std::string output;
};

Outcome Play(const Replay& replay, const fs::path& prefs, const fs::path& dump) {
    const std::string script = (fs::path(STARLOCK_TEST_DIR) / "replays" / replay.file).string();
    auto result = testsupport::RunStarlock(
        {"--headless", "--scene", "Level_1", "--assets", STARLOCK_ASSET_DIR, "--input", script, "--seconds",
         std::to_string(replay.seconds), "--prefs", prefs.string(), "--dump", dump.string()});
    Outcome out;
    out.exitCode = result.exitCode;
    out.output = result.output;
    const std::string text = testsupport::ReadFile(dump);
    if (!text.empty()) out.dump = engine::Json::parse(text);
    return out;
}

int Pref(const engine::Json& dump, const char* key) {
    const auto& prefs = dump.at("prefs");
    return prefs.contains(key) ? prefs.at(key).get<int>() : 0;
}

bool Logged(const engine::Json& dump, const std::string& text) {
    for (const auto& line : dump.at("log"))
        if (line.at("text") == text) return true;
    return false;
}

bool PageShown(const engine::Json& dump, const std::string& page) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == "Level/Canvas/" + page) return o.at("active").get<bool>();
    return false;
}

// The page shown at the end: the victory panel's content is active only on "CompletedPage".
bool VictoryShown(const engine::Json& dump) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == "Level/Canvas/CompletedPage/VictoryContent") return o.at("active").get<bool>();
    return false;
}

struct Step {
    const Replay* replay;
    int levelUnlock;
    int bestStars;
    int coins;
};

struct Session {
    const char* what;
    std::vector<Step> steps;
};

// Test names and failure messages show the session by name.
void PrintTo(const Session& session, std::ostream* os) {
    *os << session.what;
}

class Level1Replay : public ::testing::TestWithParam<Session> {};

TEST_P(Level1Replay, WinsAndKeepsTheStoredResult) {
    testsupport::TempDir dir;
    const fs::path prefs = dir / "prefs.json";  // one store for the whole session: quit and start again
    int run = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(std::string(step.replay->file) + " (run " + std::to_string(++run) + ")");
        const Outcome out = Play(*step.replay, prefs, dir / ("dump" + std::to_string(run) + ".json"));
        ASSERT_EQ(out.exitCode, 0) << out.output;
        ASSERT_FALSE(out.dump.is_null()) << out.output;
        EXPECT_TRUE(Logged(out.dump, "OPendoor")) << "the player went through the door";
        EXPECT_TRUE(VictoryShown(out.dump));
        EXPECT_EQ(Pref(out.dump, "LevelUnLock"), step.levelUnlock);
        EXPECT_EQ(Pref(out.dump, "LeveStar1"), step.bestStars);
        EXPECT_EQ(Pref(out.dump, "CoinGame"), step.coins);
        EXPECT_EQ(Pref(out.dump, "WinCount"), run);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recorded, Level1Replay,
    ::testing::Values(Session{"ThreeStars", {{&kThreeStars, 1, 3, 7}}},
                      Session{"OneStar", {{&kOneStar, 1, 1, 6}}},
                      // The best stars never drop; every win pays its stars.
                      Session{"BestIsKept",
                              {{&kOneStar, 1, 1, 6}, {&kThreeStars, 1, 3, 13}, {&kOneStar, 1, 3, 19}}}),
    [](const auto& info) { return std::string(info.param.what); });

// Losing Level_1 in the window and headless alike: hearts lost with knock-back, the checkpoint
// moved the respawn point, and the last heart ends on the game-over page with one life used.
TEST(Level1Lost, LastHeartEndsOnGameOverWithOneLifeUsed) {
    testsupport::TempDir dir;
    const Outcome out = Play(kGameOver, dir / "prefs.json", dir / "dump.json");
    ASSERT_EQ(out.exitCode, 0) << out.output;
    ASSERT_FALSE(out.dump.is_null()) << out.output;
    EXPECT_TRUE(PageShown(out.dump, "GameOverPage"));
    EXPECT_FALSE(PageShown(out.dump, "CompletedPage"));
    EXPECT_TRUE(Logged(out.dump, "Activated Checkpoint(3.80, -3.70, 0.00)"));
    EXPECT_EQ(out.dump.at("prefs").at("LivesStore.Lives"), 4);
    EXPECT_EQ(Pref(out.dump, "LevelUnLock"), 0);
    for (const auto& o : out.dump.at("objects")) {
        for (const auto& c : o.at("components")) {
            if (c.at("type") == "HealthManager") {
                EXPECT_EQ(c.at("fields").at("currentHealth"), 0);
            }
        }
    }
}

}  // namespace
