// starlock --bench: each replay played with the options its test gives it, every frame counted
// once in one phase, and a malformed options line refused with where it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/SceneFixture.hpp"

namespace {

using testsupport::ReadFile;
using testsupport::RunStarlock;
using testsupport::TempDir;
using testsupport::WriteFile;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
    if (!line.empty() && line.back() == ',') out.emplace_back();  // an empty last column
    return out;
}

TEST(Bench, EveryFrameIsCountedOnceWithTheReplaysOptions) {
    TempDir dir;
    // Two seconds of the first level standing still, with coins given by the options file.
    WriteFile(dir / "Level_1-still.txt",
              "# standing in the intro and after it\n1.0 down LeftArrow\n1.1 up LeftArrow\n");
    WriteFile(dir / "replay-options.txt", "# comment\nLevel_1-still.txt --pref CoinGame=int:20\n");
    auto run = RunStarlock({"--headless", "--assets", STARLOCK_ASSET_DIR, "--bench", dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::stringstream out(run.output);
    std::string header, row;
    while (std::getline(out, header) && header.rfind("level,", 0) != 0) {
    }
    ASSERT_TRUE(std::getline(out, row)) << run.output;
    const std::vector<std::string> names = Split(header), values = Split(row);
    ASSERT_EQ(names.size(), values.size()) << row;
    auto value = [&](const std::string& column) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == column) return values[i].empty() ? 0LL : std::stoll(values[i]);
        ADD_FAILURE() << "no column " << column;
        return -1LL;
    };
    EXPECT_EQ(values[0], "Level_1");
    // 1.1 s of script and the 6 s after it, at 60 frames a second.
    const long long frames = value("play_frames") + value("win_frames") + value("results_frames") +
                             value("load_frames") + value("other_frames");
    EXPECT_EQ(frames, static_cast<long long>((1.1 + 6.0) / (1.0 / 60.0)) + 1);
    EXPECT_EQ(value("load_frames"), 3) << "the scene's first three frames";
    EXPECT_GT(value("other_frames"), 0) << "the vortex intro";
    EXPECT_GT(value("play_frames"), 0);
}

TEST(Bench, AMalformedOptionsLineIsRefusedWithWhereItIs) {
    struct Case {
        std::string options, where;
    };
    const Case cases[] = {
        {"--frobnicate", "replay-options.txt:2"},  // not an option: refused as the file is read
        {"--pref CoinGame=20", "Level_1-still.txt: --pref CoinGame=20"},  // a bad value: as it is set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        TempDir dir;
        WriteFile(dir / "Level_1-still.txt", "1.0 down LeftArrow\n");
        WriteFile(dir / "replay-options.txt", "# comment\nLevel_1-still.txt " + c.options + "\n");
        auto run =
            RunStarlock({"--headless", "--assets", STARLOCK_ASSET_DIR, "--bench", dir.path().string()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.where), std::string::npos) << run.output;
    }
}

}  // namespace
