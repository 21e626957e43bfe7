// Replay files: what the run journal records reads back as the same run, frame for frame, and the
// header's values survive a round trip exactly.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/ReplayFile.hpp"
#include "engine/RunJournal.hpp"
#include "engine/Time.hpp"

namespace {

using engine::InputEvent;
using engine::ReplayFile;

TEST(ReplayFile, ReadsBackWhatItWrites) {
    ReplayFile replay;
    std::string error;
    ASSERT_TRUE(replay.Parse(
        "#@ replay 1\n#@ level Level_3\n#@ version 1.2.3 beta\n#@ seed 42\n"
        "#@ random 1 2 3 4294967295\n#@ pref Music Volume=float:0.8\n#@ pref Name=string:a b=c\n"
        "#@ frames 0.016666668*10 0.0171*2\n0.5 down LeftArrow\n0.75 axis Horizontal -0.123456789\n"
        "1.0 click Canvas/Pause Button\n",
        &error))
        << error;
    ReplayFile again;
    ASSERT_TRUE(again.Parse(replay.Format(), &error)) << error << "\n" << replay.Format();
    EXPECT_EQ(again.level, "Level_3");
    EXPECT_EQ(again.version, "1.2.3 beta");
    EXPECT_EQ(again.seed, 42u);
    ASSERT_TRUE(again.random);
    EXPECT_EQ((*again.random)[3], 4294967295u);
    ASSERT_EQ(again.prefs.size(), 2u);
    EXPECT_EQ(again.prefs[0].first, "Music Volume");
    EXPECT_EQ(again.prefs[1].second, "string:a b=c");
    ASSERT_EQ(again.frames.size(), 2u);
    EXPECT_EQ(again.frames[0].seconds, 0.016666668f);
    EXPECT_EQ(again.FrameCount(), 12u);
    ASSERT_EQ(again.script.events().size(), 3u);
    EXPECT_EQ(again.script.events()[1].value, replay.script.events()[1].value)
        << "axis values read back exactly";
    EXPECT_EQ(again.script.events()[2].text, "Canvas/Pause Button");
}

// A change lands in the frame that starts after it; the file stamps it a little earlier, so that a
// replay applies it to that same frame whatever the rounding.
TEST(RunJournal, RecordsChangesForTheFramesTheyLandIn) {
    engine::PlayerPrefs::OpenInMemory();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("HeathPlayer", 5);
    engine::Engine engine;
    engine::Random::InitState(9);
    const auto random = engine::Random::GetState();
    engine::RunJournal::SceneStarting();
    engine::RunJournal::BeginRun();
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 30) engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        if (frame == 31) engine::Input::SetKey(engine::KeyCode::F9, true);  // the window's own key
        if (frame == 60) engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        engine::Random::Next();
        engine.Frame(frame < 45 ? dt : 0.02f);
    }
    const ReplayFile replay = ReplayFile::FromJournal("Level_1", "9", 7);
    ASSERT_TRUE(replay.random);
    EXPECT_EQ(*replay.random, random);
    ASSERT_EQ(replay.frames.size(), 2u);
    EXPECT_EQ(replay.frames[0].count, 45u);
    EXPECT_EQ(replay.frames[1].seconds, 0.02f);
    ASSERT_EQ(replay.script.events().size(), 2u);
    const auto& events = replay.script.events();
    // Frame 30 starts at 30 frames of 1/60 s; frame 60 at 45 of them and 15 of 0.02 s.
    EXPECT_LT(events[0].time, 30.0 / 60.0);
    EXPECT_GT(events[0].time, 29.0 / 60.0);
    EXPECT_LT(events[1].time, 45.0 / 60.0 + 0.3);
    EXPECT_GT(events[1].time, 45.0 / 60.0 + 0.28);
    bool hearts = false;
    for (const auto& [key, value] : replay.prefs) hearts |= key == "HeathPlayer" && value == "int:5";
    EXPECT_TRUE(hearts);
    engine::Input::Reset();
}

}  // namespace
