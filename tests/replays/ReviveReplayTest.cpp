// Level_1 lost on the spikes, revived, then won: headless runs of the built game with recorded
// input, the house-ad network following an ad script.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "support/SceneFixture.hpp"

namespace {

namespace fs = std::filesystem;

// The dump stays null when the run wrote none, and reading a field of it with at() then throws, so
// the tests assert the exit code first and print the captured output if that fails.
struct Outcome {
    engine::Json dump;
    int exitCode = -1;
    std::string output;
};

/// The options replay-options.txt gives `replay` (the bench plays it with the same), with the
/// files they name found beside the replays.
std::vector<std::string> ReplayOptions(const std::string& replay) {
    const fs::path replays = fs::path(STARLOCK_TEST_DIR) / "replays";
    std::istringstream in(testsupport::ReadFile(replays / "replay-options.txt"));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name != replay) continue;
        for (std::string w; words >> w;) {
            if (!out.empty() && out.back() == "--ads") w = (replays / w).string();
            out.push_back(w);
        }
    }
    return out;
}

Outcome Play(const std::string& input, double seconds) {
    testsupport::TempDir dir;
    const fs::path replays = fs::path(STARLOCK_TEST_DIR) / "replays";
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Level_1",
                                     "--assets",
                                     STARLOCK_ASSET_DIR,
                                     "--input",
                                     (replays / input).string(),
                                     "--seconds",
                                     std::to_string(seconds),
                                     "--dump",
                                     (dir / "dump.json").string()};
    const std::vector<std::string> extra = ReplayOptions(input);
    args.insert(args.end(), extra.begin(), extra.end());
    auto result = testsupport::RunStarlock(args);
    Outcome run;
    run.exitCode = result.exitCode;
    run.output = result.output;
    const std::string text = testsupport::ReadFile(dir / "dump.json");
    if (!text.empty()) run.dump = engine::Json::parse(text);
    return run;
}

// Gives one string per event, such as "LevelStart Level_1", in the order sent. Ad steps are left
// out so that the lists show level progress alone.
std::vector<std::string> LevelEvents(const engine::Json& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump.at("analytics"))
        if (e.at("event") != "Ads")
            out.push_back(e.at("event").get<std::string>() + " " +
                          e.at("params").at("Level_name").get<std::string>());
    return out;
}

// A key that was never saved reads as 0, so a lost run shows up as a failed comparison and not as
// an exception.
int Pref(const engine::Json& dump, const char* key) {
    const auto& prefs = dump.at("prefs");
    return prefs.contains(key) ? prefs.at(key).get<int>() : 0;
}

// False means either an inactive object or no object at that path, so a renamed page fails the
// check too.
bool Active(const engine::Json& dump, const std::string& path) {
    for (const auto& o : dump.at("objects"))
        if (o.at("path") == path) return o.at("active").get<bool>();
    return false;
}

TEST(ReviveReplay, LostRevivedWithAWatchedVideoThenWon) {
    const Outcome run = Play("Level_1-revive-video.txt", 34);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LevelEvents(run.dump),
              (std::vector<std::string>{"LevelStart Level_1", "RewinAds Level_1", "LevelStart Level_1",
                                        "LevelCompleted Level_1"}));
    EXPECT_TRUE(Active(run.dump, "Level/Canvas/CompletedPage"));
    EXPECT_EQ(Pref(run.dump, "LevelUnLock"), 1);
    EXPECT_EQ(Pref(run.dump, "LeveStar1"), 3);  // the stars collected before the death still count
    EXPECT_EQ(Pref(run.dump, "CoinGame"), 7);   // all seven star items paid after the revive
    // The video was shown once, to its end, and the next one preloaded; the facade outlived the
    // reload, so nothing was requested twice.
    std::vector<std::string> steps;
    for (const auto& e : run.dump.at("analytics"))
        if (e.at("event") == "Ads" && e.at("params").contains("reward"))
            steps.push_back(e.at("params").at("reward"));
    EXPECT_EQ(steps, (std::vector<std::string>{"request", "loaded", "opening", "finish", "rewarded", "closed",
                                               "request", "loaded"}));
}

TEST(ReviveReplay, LostRevivedForTwentyCoinsThenWon) {
    const Outcome run = Play("Level_1-revive-coins.txt", 28);  // with 20 coins
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(LevelEvents(run.dump),
              (std::vector<std::string>{"LevelStart Level_1", "RewinCoin Level_1", "LevelStart Level_1",
                                        "LevelCompleted Level_1"}));
    EXPECT_TRUE(Active(run.dump, "Level/Canvas/CompletedPage"));
    EXPECT_EQ(Pref(run.dump, "LeveStar1"), 3);
    EXPECT_EQ(Pref(run.dump, "CoinGame"), 7);  // 20 - 20 for the revive + 7 for the win
}

}  // namespace
