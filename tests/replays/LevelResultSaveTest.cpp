// A won level's result reaches the disk in one save: the 3-star replay of Level_1 through the real
// loop, with the store on disk, reading the file after every frame. The unlock, the best stars
// and the coins are on disk together, with their final values, or none of them is.

#include <string>

#include "engine/FileReader.hpp"
#include "engine/InputScript.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class LevelResultSaveTest : public GameFixture {};

TEST_F(LevelResultSaveTest, UnlockStarsAndCoinsReachTheDiskTogether) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Load(std::string(STARLOCK_TEST_DIR) + "/replays/Level_1-3star.txt", &error)) << error;
    const auto store = _dir / "prefs.json";
    engine::PlayerPrefs::Open(store);
    LoadBuildScene("Level_1");
    int savesWithResult = 0;
    double now = 0;
    for (int frame = 0; frame < 22 * 60; ++frame) {
        script.Apply(now);
        Frame();
        now += kFrame;
        std::string text;
        if (engine::ReadFile(store, text) != engine::ReadStatus::Ok) continue;
        auto doc = engine::ParsePlainJson(text);
        ASSERT_TRUE(doc) << "frame " << frame;
        const auto& values = (*doc)["values"];
        const int present =
            values.contains("LevelUnLock") + values.contains("LeveStar1") + values.contains("CoinGame");
        ASSERT_TRUE(present == 0 || present == 3) << "frame " << frame << ": " << text;
        if (present == 3) {
            ++savesWithResult;
            EXPECT_EQ(values["LevelUnLock"]["value"], 1);
            EXPECT_EQ(values["LeveStar1"]["value"], 3);
            EXPECT_EQ(values["CoinGame"]["value"], 7);
        }
    }
    EXPECT_GT(savesWithResult, 0) << "the replay did not win";
}

}  // namespace
}  // namespace starlock::test
