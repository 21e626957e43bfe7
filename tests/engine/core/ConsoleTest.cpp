// What the game says on the console: warnings and errors by default, information lines with -v,
// everything in the --log file; --help with the controls and the scenes; a scene name that is
// not in the build list answered with the list; headless-only options refused in a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneFixture.hpp"

namespace {

using testsupport::RunStarlock;

const std::string kAssets = STARLOCK_ASSET_DIR;
const std::string kThreeStars = std::string(STARLOCK_TEST_DIR) + "/replays/Level_1-3star.txt";
const std::string kCheckpointLine = "[info] Activated Checkpoint(3.80, -3.70, 0.00)";

TEST(Console, InformationLinesOnlyWithVerboseAndAlwaysInTheLogFile) {
    testsupport::TempDir dir;
    const std::string log = (dir / "run.log").string();
    // Eight seconds of the three-star run pass the checkpoint, which writes an information line.
    const std::vector<std::string> run = {"--headless", "--scene",   "Level_1",   "--assets", kAssets,
                                          "--input",    kThreeStars, "--seconds", "8"};
    std::vector<std::string> quiet = run;
    quiet.insert(quiet.end(), {"--log", log});
    auto q = RunStarlock(quiet);
    ASSERT_EQ(q.exitCode, 0) << q.output;
    EXPECT_EQ(q.output.find("[info]"), std::string::npos) << q.output;
    EXPECT_NE(testsupport::ReadFile(log).find(kCheckpointLine), std::string::npos);

    for (const char* flag : {"-v", "--verbose"}) {
        std::vector<std::string> loud = run;
        loud.push_back(flag);
        auto v = RunStarlock(loud);
        ASSERT_EQ(v.exitCode, 0) << v.output;
        EXPECT_NE(v.output.find(kCheckpointLine), std::string::npos) << flag << "\n" << v.output;
    }
}

TEST(Console, HelpListsTheControlsAndTheScenes) {
    auto help = RunStarlock({"--help", "--assets", kAssets});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"--verbose", "Controls:", "Left / Right or A / D", "Up or Space", "Escape",
                             "Scenes (--scene NAME", "Main_Menu", "Level_1"})
        EXPECT_NE(help.output.find(part), std::string::npos) << part << "\n" << help.output;
}

TEST(Console, AnUnknownSceneNameListsTheScenes) {
    auto r = RunStarlock({"--headless", "--assets", kAssets, "--scene", "Level_99", "--frames", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("cannot load scene 'Level_99'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Scenes (--scene NAME"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level_1"), std::string::npos) << r.output;
}

TEST(Console, AWindowRefusesHeadlessOnlyOptions) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "10"},   {"--seconds", "2"},    {"--dt", "0.02"},
        {"--dump", "x.json"}, {"--dump-every", "2"}, {"--screenshot", "x.png"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--assets", kAssets};
        args.insert(args.end(), c.begin(), c.end());
        auto r = RunStarlock(args);  // no --headless: refused before any window opens
        EXPECT_EQ(r.exitCode, 2) << c[0] << "\n" << r.output;
        EXPECT_NE(r.output.find("starlock: " + c[0] + " only works with --headless"), std::string::npos)
            << r.output;
    }
}

}  // namespace
