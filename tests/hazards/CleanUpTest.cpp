// Spawned effects go away by themselves: after a fixed time, when their particles end, when they
// leave the screen, or back to the content pool; and a bump plays its own sound.

#include <string>

#include "engine/AudioModule.hpp"
#include "engine/Transform.hpp"
#include "hazards/ContentMgr.hpp"
#include "hazards/DestroyObjectOverTime.hpp"
#include "hazards/HazardScene.hpp"

namespace starlock::test {

using namespace engine;
namespace {

// Each test lets an effect live just short of its limit and then just past it, checking that the
// object is there the first time and gone the second. An object that leaves for good is looked up
// by name again each time, while a pooled one is only switched off, so its pointer stays usable.
class CleanUpTest : public HazardFixture {};

TEST_F(CleanUpTest, DestroyRemovesItsObjectAfterItsLifetime) {
    // Now sets its lifetime to 0, while Later has no fields at all and so shows the default.
    Build(R"({"objects": [
        {"name": "Now", "components": [{"type": "Destroy", "fields": {"lifetime": 0}}]},
        {"name": "Later", "components": [{"type": "Destroy"}]}]})");
    Frame();
    EXPECT_EQ(FindAny("Now"), nullptr) << "lifetime 0: gone at the end of its first frame";
    StepSeconds(1.9);
    EXPECT_NE(FindAny("Later"), nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(FindAny("Later"), nullptr) << "the default 2 s";
}

TEST_F(CleanUpTest, APooledCopyLivesItsWholeLifetimeEachTimeItIsUsed) {
    // The copy's template is written to a file because the pool's entry names its object by path.
    testsupport::WriteFile(
        _dir / "Spark.json",
        R"({"name": "Spark", "components": [{"type": "DestroyObjectOverTime", "fields": {"lifetime": 0.5}}]})");
    Build(R"({"objects": [{"name": "Pool", "components": [{"type": "ContentMgr", "fields": {"contents": [
        {"itemType": "Spark", "go": ")" +
          (_dir / "Spark.json").string() + R"("}]}}]}]})");
    Frame();
    ContentMgr* pool = ContentMgr::Instance();
    // The second and third rounds are the ones that matter. A timer that was not restarted on
    // reuse would already stand past 0.5 s and send the copy back at once.
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        GameObject* go = pool->GetItem("Spark", {0, 0, 0});
        ASSERT_NE(go, nullptr);
        StepSeconds(0.4);
        EXPECT_TRUE(go->activeSelf()) << "a reused copy does not go back on its first frame";
        // The two waits put the checks at 0.4 s and 0.6 s, on either side of the lifetime of 0.5
        // s.
        StepSeconds(0.2);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(pool->FreeCount("Spark"), 1);
        // Still one copy after each round, so the pool reused the returned one and did not make
        // another.
        EXPECT_EQ(pool->CopyCount("Spark"), 1);
    }
}

TEST_F(CleanUpTest, ParticlesGoWhenTheyEndOrLeaveTheScreen) {
    Build(R"({"objects": [
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
        {"name": "Idle", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}},
            {"type": "DestroyFinishedParticles"}]},
        {"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"loop": false, "duration": 0.1,
            "burstCount": 5, "emissionRate": 0, "startLifetime": 0.5}}, {"type": "DestroyFinishedParticles"}]},
        {"name": "Flame", "components": [{"type": "ParticleSystem", "fields": {"loop": true, "startSpeed": 0,
            "startSize": 0.5, "startLifetime": 0.05, "emissionRate": 60}}, {"type": "DestroyFinishedParticles"}]}]})");
    Frame();
    Frame();
    EXPECT_EQ(FindAny("Idle"), nullptr) << "an effect that does not play by itself goes on its first frame";
    EXPECT_NE(FindAny("Burst"), nullptr);
    // The burst emits for 0.1 s and its particles live 0.5 s, so the last is gone after about 0.6
    // s. The looping flame must outlast the same wait.
    StepSeconds(0.8);
    EXPECT_EQ(FindAny("Burst"), nullptr) << "gone once its particles have died";
    ASSERT_NE(FindAny("Flame"), nullptr);
    // Its particles stay where they were made: it is off screen once the last of them has died.
    FindAny("Flame")->transform()->SetPosition({100, 0, 0});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(FindAny("Flame"), nullptr) << "a looping effect that leaves the screen goes at once";
}

// Contact lasts for many physics steps while the key is held, so a sound tied to staying in
// contact would be counted many times.
TEST_F(CleanUpTest, ABumpPlaysItsSoundOncePerTouchAtItsVolume) {
    BuildLevel(R"({"name": "Post", "position": [1.5, -3.6], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [0.5, 1.2]}},
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "DamageSounds", "fields": {"damageSfx": "sounds/bump.wav", "damageSfxVolume": 0.6}}]})");
    // The player settles without touching the post, whose near edge is at x = 1.25. This shows
    // that nothing plays merely because the scene has started.
    RunFor(0.2f);
    EXPECT_EQ(AudioModule::PlayCount("sounds/bump.wav"), 0);
    engine::Input::SetKey(engine::KeyCode::RightArrow, true);
    RunFor(1.0f);
    engine::Input::SetKey(engine::KeyCode::RightArrow, false);
    EXPECT_EQ(AudioModule::PlayCount("sounds/bump.wav"), 1) << "pushing on against it is one bump";
    for (const AudioPlay& play : AudioModule::Plays())
        if (play.clip == "sounds/bump.wav") {
            EXPECT_NEAR(play.volume, 0.6f, 1e-4f);
        }
    EXPECT_EQ(Hearts(), 3) << "a bump only sounds";
}

}  // namespace
}  // namespace starlock::test
