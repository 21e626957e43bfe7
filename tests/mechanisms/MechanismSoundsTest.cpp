// The sounds of buttons and of what they move: a crate lands on a red button (press), the gate
// it slides grinds away and clanks at its end, the crate is taken off (release) and the gate
// comes back; a back-and-forth mover is quiet at its turns.

#include <gtest/gtest.h>

#include <string>

#include "engine/AudioModule.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/MoveSounds.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

using engine::AudioModule;

// Checks the sounds of a button, of the gate it moves and of a free mover by counting clip plays
// after set numbers of frames. The crate is placed on the button but inactive and without gravity,
// so switching it on presses the button and switching it off releases it. The button moves the
// gate between Shut at y = 1 and Open at y = 3. Lonely and Mover each carry just a sound
// component, for the cases with no button and with no mechanism driving the motion.
constexpr const char* kScene = R"({"name": "inline", "objects": [
  {"name": "Audio", "components": [
    {"type": "AudioSource", "fields": {"playOnAwake": false}},
    {"type": "AudioManager", "fields": {"sounds": [
      {"name": "buttonPress", "clips": ["sounds/buttonPress.wav"]},
      {"name": "buttonRelease", "clips": ["sounds/buttonRelease.wav"]},
      {"name": "gateMove", "clips": ["sounds/gateMove.wav"]},
      {"name": "gateStop", "clips": ["sounds/gateStop.wav"]},
      {"name": "platformStart", "clips": ["sounds/platformStart.wav"]},
      {"name": "platformStop", "clips": ["sounds/platformStop.wav"]}]}}]},
  {"template": "templates/ButtonHold.json", "position": [0, 0],
   "overrides": {"PushButton05": {"platform": "#gate", "StartPoint": "#shut", "EndPoint": "#open", "moveSpeed": 4}}},
  {"id": "gate", "template": "templates/Gate.json", "position": [3, 1]},
  {"id": "shut", "name": "Shut", "position": [3, 1]},
  {"id": "open", "name": "Open", "position": [3, 3]},
  {"name": "Crate", "tag": "Box", "active": false, "position": [0, 0], "components": [
    {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
    {"type": "CircleCollider2D", "fields": {"radius": 0.2}}]},
  {"name": "Lonely", "components": [{"type": "ButtonSounds"}]},
  {"name": "Mover", "position": [8, 0], "components": [{"type": "MoveSounds"}]}
]})";

class MechanismSoundsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadAsScene(kScene);
        Step();
        // Cleared after the first frame, so the totals count only what the tests set off
        // themselves.
        AudioModule::ClearPlays();
    }
    static int Played(const std::string& name) { return AudioModule::PlayCount("sounds/" + name + ".wav"); }
};

TEST_F(MechanismSoundsTest, ButtonClicksDownAndUpAndItsGateGrindsAndClanks) {
    EXPECT_EQ(Played("buttonPress") + Played("gateMove"), 0) << "nothing plays for where things start";
    FindAny("Crate")->SetActive(true);
    // Frames are shorter than physics steps (1/60 s against 1/50 s), so a single frame may run no
    // physics at all; three frames hold at least two steps.
    Step(3);
    EXPECT_EQ(Played("buttonPress"), 1);
    Step(3);
    EXPECT_EQ(Played("gateMove"), 1) << "the gate starts to slide";
    EXPECT_EQ(Played("gateStop"), 0);
    StepSeconds(1.0);  // 2 units at 4 units/s, then rest
    // Compared to float precision: the gate has to be set on its end point, not stop a little
    // short of it or past it.
    EXPECT_FLOAT_EQ(FindAny("Gate")->transform()->position().y, 3);
    EXPECT_EQ(Played("gateMove"), 1) << "one start per move, however long it slides";
    EXPECT_EQ(Played("gateStop"), 1) << "a clank once it rests at its end";
    EXPECT_EQ(Played("buttonRelease"), 0);

    FindAny("Crate")->SetActive(false);
    StepSeconds(1.0);
    EXPECT_EQ(Played("buttonRelease"), 1);
    EXPECT_EQ(Played("gateMove"), 2) << "and again on the way back";
    EXPECT_EQ(Played("gateStop"), 2);
    EXPECT_EQ(Played("platformStart"), 0) << "the gate's template gives it the gate's sounds";
}

TEST_F(MechanismSoundsTest, ButtonSoundsWithoutAButtonWarnsOnce) {
    Step(5);
    int count = 0;
    for (const std::string& w : engine::Log::Texts(engine::LogLevel::Warning))
        if (w == "ButtonSounds on 'Lonely' has no push button beside it, so it plays nothing") ++count;
    // Six frames have run by now, so a single match shows that the warning is not repeated every
    // frame.
    EXPECT_EQ(count, 1);
    // The crate stays inactive in this test, so the scene's working button is silent too.
    EXPECT_EQ(Played("buttonPress") + Played("buttonRelease"), 0);
}

TEST_F(MechanismSoundsTest, MoverIsQuietAtAShortTurnAndWhilePaused) {
    auto* go = FindAny("Mover");
    ASSERT_NE(go->GetComponent<MoveSounds>(), nullptr);
    struct Leg {
        float dy;  // moved each frame
        int frames;
        int starts;  // platformStart plays so far
        int stops;   // platformStop plays so far
    };
    // 0.1 s rest makes a stop; 4 frames (0.067 s) still at a turn does not.
    const Leg legs[] = {{0.05f, 10, 1, 0}, {0, 4, 1, 0}, {-0.05f, 10, 1, 0}, {0, 7, 1, 1}, {0.05f, 2, 2, 1}};
    // Traced as (starts, stops): moving up gives (1, 0), the short rest and the way down change
    // nothing, 7 still frames (about 0.117 s) end the move at (1, 1), and moving again gives (2,
    // 1).
    for (const Leg& leg : legs) {
        for (int i = 0; i < leg.frames; ++i) {
            engine::Vector3 p = go->transform()->position();
            go->transform()->SetPosition({p.x, p.y + leg.dy, p.z});
            Step();
        }
        EXPECT_EQ(Played("platformStart"), leg.starts)
            << "after a leg of " << leg.frames << " frames by " << leg.dy;
        EXPECT_EQ(Played("platformStop"), leg.stops)
            << "after a leg of " << leg.frames << " frames by " << leg.dy;
    }
    engine::Time::timeScale = 0;
    // The mover was under way when time stopped and now stands still for 30 frames; counted in
    // real time that is 0.5 s and would make a second stop.
    for (int i = 0; i < 30; ++i) Step();
    engine::Time::timeScale = 1;
    EXPECT_EQ(Played("platformStop"), 1) << "a paused game plays nothing";
}

}  // namespace
}  // namespace starlock::test
