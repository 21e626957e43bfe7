// The sounds of things the player throws over, shoves and drops: a lever clacks each time it goes
// over, a crate scrapes as a push starts and thuds when it lands hard, a plank creaks as it is
// landed on and as it gives way, and clatters when it comes down loose.

#include <gtest/gtest.h>

#include <string>

#include "engine/AudioModule.hpp"
#include "engine/Rigidbody2D.hpp"
#include "level/Platform.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

using engine::AudioModule;
using engine::Rigidbody2D;

// Drives a lever, crates and planks with real physics and counts the clips their sound components
// start. The bodies stand 8 units or more apart, so one test's motion does not disturb the others.
// Each sound name has one clip file, so the play count of that file is the count of the sound.
// Tests set off an event with a velocity, an awakened weight or a changed body type, let frames
// run, then compare running totals, so later numbers include earlier plays.
constexpr const char* kLooseBodiesScene = R"({"name": "inline", "objects": [
  {"name": "Audio", "components": [
    {"type": "AudioSource", "fields": {"playOnAwake": false}},
    {"type": "AudioManager", "fields": {"sounds": [
      {"name": "leverOver", "clips": ["sounds/leverOver.wav"]},
      {"name": "crateSlide", "clips": ["sounds/crateSlide.wav"]},
      {"name": "crateLand", "clips": ["sounds/crateLand.wav"]},
      {"name": "plankCreak", "clips": ["sounds/plankCreak.wav"]},
      {"name": "plankDrop", "clips": ["sounds/plankDrop.wav"]}]}}]},
  {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [60, 1]}}]},
  {"template": "templates/Lever.json", "name": "Lever", "position": [-20, 3]},
  {"name": "Resting", "position": [-8, 0.5], "components": [
    {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}, {"type": "CrateSounds"}]},
  {"name": "Crate", "position": [0, 3], "components": [
    {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}, {"type": "CrateSounds"}]},
  {"id": "hanger", "name": "Hanger", "position": [10, 3], "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": 1}},
    {"type": "FixedJoint2D", "fields": {"connectedBody": "#plank"}}]},
  {"id": "plank", "name": "Plank", "position": [10, 3], "components": [
    {"type": "Rigidbody2D", "fields": {"mass": 4}}, {"type": "BoxCollider2D", "fields": {"size": [3, 0.4]}},
    {"type": "Platform", "fields": {"breakableParts": ["#hanger"]}}, {"type": "PlankSounds"}]},
  {"name": "Board", "position": [20, 3], "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": 1}}, {"type": "BoxCollider2D", "fields": {"size": [3, 0.4]}},
    {"type": "PlankSounds"}]},
  {"name": "Weight", "active": false, "position": [10, 4.5], "components": [
    {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.6]}}]},
  {"name": "Weight2", "active": false, "position": [20, 4.5], "components": [
    {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.6]}}]}
]})";

class LooseBodySoundsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadAsScene(kLooseBodiesScene);
        // One frame runs before the counts are cleared, so whatever sounds as the scene starts up
        // is left out of the totals.
        Step();
        AudioModule::ClearPlays();
    }
    static int Played(const std::string& name) { return AudioModule::PlayCount("sounds/" + name + ".wav"); }
    static Rigidbody2D* Body(const std::string& name) { return FindAny(name)->GetComponent<Rigidbody2D>(); }
};

TEST_F(LooseBodySoundsTest, LeverClacksOnceEachTimeItGoesOverAndNotWhileItLeans) {
    Rigidbody2D* lever = Body("Lever");
    StepSeconds(0.5);
    EXPECT_EQ(Played("leverOver"), 0) << "resting against its stop is quiet";
    struct Throw {
        float spin;  // degrees per second given each frame
        int over;    // leverOver plays so far
    };
    // Totals are cumulative. The third throw goes the same way as the second, with the lever
    // already lying on that side, so the total stays at 2; the fourth sends it back and makes 3.
    const Throw throws[] = {{300, 1}, {-300, 2}, {-300, 2}, {300, 3}};
    for (const Throw& t : throws) {
        for (int i = 0; i < 30; ++i) {
            // Set again each frame because gravity and the stop work against the spin; 30 frames
            // at 300 degrees/s would be 150 degrees if nothing held the lever.
            lever->SetAngularVelocity(t.spin);
            Step();
        }
        StepSeconds(0.3);
        EXPECT_EQ(Played("leverOver"), t.over) << "after a throw at " << t.spin << " degrees/s";
    }
}

TEST_F(LooseBodySoundsTest, CrateThudsOnALandingAndScrapesOncePerPush) {
    StepSeconds(1.0);
    EXPECT_EQ(Played("crateLand"), 1)
        << "the fall from 2.5 units up is heard once; the resting crate is quiet";
    EXPECT_EQ(Played("crateSlide"), 0);
    Rigidbody2D* crate = Body("Crate");
    // Velocity is forced every frame so that floor friction cannot end the push early. At 3
    // units/s, 20 frames carry the crate about 1 unit.
    const auto push = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            crate->SetVelocity({3, 0});
            Step();
        }
    };
    const auto hold = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            crate->SetVelocity({0, 0});
            Step();
        }
    };
    push(20);
    EXPECT_EQ(Played("crateSlide"), 1);
    hold(6);  // 0.1 s: a stutter in the same push
    push(20);
    EXPECT_EQ(Played("crateSlide"), 1) << "a push that stutters is one slide";
    // Half a second of rest, against 0.1 s above: the pause that separates two slides must lie
    // between these two lengths for the totals 1 and 2 to hold.
    hold(30);
    push(5);
    EXPECT_EQ(Played("crateSlide"), 2) << "a new push after a rest";
    EXPECT_EQ(Played("crateLand"), 1) << "sliding along the floor is no landing";
}

TEST_F(LooseBodySoundsTest, HungPlankCreaksAsItGivesWayAndClattersWhenItLandsAndIsQuietMended) {
    StepSeconds(0.5);
    EXPECT_EQ(Played("plankCreak") + Played("plankDrop"), 0) << "hanging still is quiet";
    FindAny("Weight")->SetActive(true);
    StepSeconds(0.6);  // a 1-unit fall
    // Landing and giving way fall together here, yet they must make one creak, not two.
    EXPECT_EQ(Played("plankCreak"), 1) << "the landing breaks its one joint: it gives way";
    StepSeconds(1.5);
    EXPECT_EQ(Played("plankDrop"), 1) << "it comes down on the floor";
    EXPECT_EQ(Played("plankCreak"), 1);
    FindAny("Plank")->GetComponent<Platform>()->ResetJoints();
    StepSeconds(0.5);
    // The 2 is the one creak and the one clatter from before, so mending must add neither.
    EXPECT_EQ(Played("plankCreak") + Played("plankDrop"), 2) << "mended, it is quiet";
}

TEST_F(LooseBodySoundsTest, FixedBoardCreaksUnderALandingAndAgainAsItTurnsLoose) {
    FindAny("Weight2")->SetActive(true);
    StepSeconds(0.5);
    EXPECT_EQ(Played("plankCreak"), 1) << "a landing on it while it holds";
    EXPECT_EQ(Played("plankDrop"), 0);
    // The board has no joint and no Platform, so the change of body type is what sets it loose.
    // Two frames must be enough for the creak, well before the board can reach the floor.
    Body("Board")->SetBodyType(engine::RigidbodyType2D::Dynamic);
    Step(2);
    EXPECT_EQ(Played("plankCreak"), 2) << "it gives way";
    StepSeconds(1.5);
    EXPECT_EQ(Played("plankDrop"), 1);
}

}  // namespace
}  // namespace starlock::test
