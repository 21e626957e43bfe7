// Hurting lasers on the fixture scene tests/Lasers: LaserDetect switches every laser on and
// takes hearts when a beam rests on the player, knocking it to the right; after death the next
// report darkens them all. The blinking laser, the sweeping mount and the loose block.

#include <gtest/gtest.h>

#include <string>

#include "engine/Rigidbody2D.hpp"
#include "engine/SpriteLaser.hpp"
#include "engine/Transform.hpp"
#include "hazards/LaserDetect.hpp"
#include "hazards/tia.hpp"
#include "level/HealthManager.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Runs a prepared scene frame by frame and reads back the state of beams, hearts, sounds and log
// lines. The scene is loaded but not stepped, so a test can still switch the Zapper off before
// anything starts; the tests that need the player unhurt do so first. The helpers look objects up
// by name at each call and keep no pointers. StepSeconds counts from the current moment, while
// RunUntil takes a time on the game clock, so probes given to it must rise.
class LaserTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Lasers.json");
    }
    static engine::SpriteLaser* Laser(const std::string& holder) {
        return FindAny(holder)->GetComponentInChildren<engine::SpriteLaser>(true);
    }
    static HealthManager* Health() { return engine::FindObjectOfType<HealthManager>(true); }
    /// Takes away the laser that points at the player (before the first frame, so that no laser
    /// finds it).
    static void ZapperAway() { FindAny("Zapper")->SetActive(false); }
    static float Z(const std::string& name) {
        const float z = FindAny(name)->transform()->eulerAngles().z;
        // Angles above 180 are turned into negative ones so that a tilt to the other side compares
        // simply: 330 becomes -30, while 30 stays 30.
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(LaserTest, LaserSwitchedOnAtStartHurtsThePlayerAndKnocksItRightEvenFromTheRight) {
    ASSERT_FALSE(Laser("Zapper")->IsLaserOn()) << "placed dark";
    Step();
    for (const char* name : {"Zapper", "Blinker", "Sweeper", "CrateLaser"})
        EXPECT_TRUE(Laser(name)->IsLaserOn()) << name << " switched on by LaserDetect";
    // The first frame switches the beams on; the heart is counted only after this second one.
    Step();
    const int max = HealthManager::MaxHealth();
    EXPECT_EQ(Health()->currentHealth, max - 1) << "one report, one heart";
    const PlayerController* player = Player();
    EXPECT_GT(player->knockbackCounter, 0);
    EXPECT_FALSE(player->knockFromRight)
        << "the laser stands to the player's right, yet the knock is to the right";
    EXPECT_GE(Plays("laserHit"), 1);
    EXPECT_GE(Plays("dameSfx"), 1);
    StepSeconds(0.5);
    EXPECT_EQ(Health()->currentHealth, max - 1) << "reportInterval 1: no second heart within the second";
}

TEST_F(LaserTest, AfterDeathTheNextReportDarkensEveryLaserForGood) {
    EveryHitCounts();
    Step(2);
    HealthManager* health = Health();
    // Death is set by hand and the health put to 5, so a further hit still shows as a number: 5
    // falls to 4.
    health->isDead = true;  // dead, and not yet taken off the stage
    health->currentHealth = 5;
    StepSeconds(1.1);  // the Zapper's next report
    for (const char* name : {"Zapper", "Blinker", "Sweeper", "CrateLaser"}) {
        EXPECT_FALSE(Laser(name)->IsLaserOn()) << name;
        // Darkness alone could be a passing state. No listeners left means that a laser lit again
        // would have nobody to report to.
        EXPECT_EQ(Laser(name)->hitListenerCount(), 0) << name;
    }
    EXPECT_EQ(health->currentHealth, 4) << "that report still hurt";
}

TEST_F(LaserTest, ReportsAboutOtherObjectsDoNotHurt) {
    ZapperAway();
    StepSeconds(2);
    // Guards the next line, which reads the collider, and keeps the test from passing merely
    // because the beam met nothing.
    ASSERT_TRUE(Laser("CrateLaser")->hit()) << "the crate's laser has been reporting";
    EXPECT_EQ(Laser("CrateLaser")->hit().collider->gameObject()->name, "Crate");
    EXPECT_EQ(Health()->currentHealth, HealthManager::MaxHealth());
}

TEST_F(LaserTest, LaserLeftOutOfReachOfThePlayerByItsMaskIsReported) {
    Step();
    EXPECT_EQ(engine::Log::Count("LaserDetect: the laser 'Sweeper/Beam' cannot hit 'Player' (its hitMask "
                                 "leaves out layer 8)"),
              1);
}

TEST_F(LaserTest, BlinkingLaserGoesDarkAtTwoSecondsShinesAtThreeAndDarkAgainAtFive) {
    ZapperAway();
    struct Probe {
        double at;
        bool on;
    };
    // The probes sit 0.05 s either side of each change: lit until 2, dark until 3, lit until 5,
    // dark again until about 6. That is one dark second followed by two lit ones, repeated.
    for (const Probe p : {Probe{1.95, true}, Probe{2.05, false}, Probe{2.95, false}, Probe{3.05, true},
                          Probe{4.95, true}, Probe{5.05, false}, Probe{6.05, true}}) {
        RunUntil(p.at);
        EXPECT_EQ(Laser("Blinker")->IsLaserOn(), p.on) << "at " << p.at << " s";
    }
}

TEST_F(LaserTest, MountSweepsBetweenItsAnglesAndBack) {
    ZapperAway();
    Step();
    EXPECT_NEAR(Z("Sweeper"), -30, 1);
    struct Probe {
        double at;
        float z;
    };
    // One full sweep takes four seconds: -30 at the start, 0 at 1 s, 30 at 2 s, then back through
    // 0 to -30 at 4 s. The probe at 5 s shows that a second sweep follows.
    for (const Probe p : {Probe{1, 0}, Probe{2, 30}, Probe{3, 0}, Probe{4, -30}, Probe{5, 0}}) {
        RunUntil(p.at);
        EXPECT_NEAR(Z("Sweeper"), p.z, 1.5f) << "at " << p.at << " s";
    }
}

TEST_F(LaserTest, LooseBlockFallsOnceThePlayerTouchesIt) {
    ZapperAway();
    StepSeconds(1);
    auto* body = FindAny("Loose")->GetComponent<engine::Rigidbody2D>();
    // After a whole second the block is still static at its height, so gravity alone does not set
    // it loose.
    EXPECT_EQ(body->GetBodyType(), engine::RigidbodyType2D::Static);
    EXPECT_FLOAT_EQ(FindAny("Loose")->transform()->position().y, -2);
    FindAny("Player")->transform()->SetPosition({14, -0.8f, 0});
    StepSeconds(0.3);
    EXPECT_EQ(body->GetBodyType(), engine::RigidbodyType2D::Dynamic);
    StepSeconds(1);
    EXPECT_LT(FindAny("Loose")->transform()->position().y, -4) << "fell to the ground";
}

TEST_F(LaserTest, UnsetReferencesWarnAndTheRestRunsOn) {
    // Leaves the scene from SetUp behind, so that the objects below are the ones that warn.
    Fresh();
    Build(R"({"objects": [
        {"id": "empty", "name": "Empty"},
        {"name": "Blink", "components": [{"type": "AutoLaser", "fields": {"Laser": "#empty"}}]},
        {"name": "NoLaser", "components": [{"type": "AutoLaser"}]},
        {"name": "Sweep", "components": [{"type": "LaseTweenning", "fields": {"time": 2}}]},
        {"id": "still", "name": "Still", "components": [{"type": "LaseTweenning", "fields": {"target": "#still", "start": [0, 0, 20], "end": [0, 0, 40], "time": 0}}]},
        {"name": "Block", "components": [{"type": "Tess"}]},
        {"name": "Detector", "components": [{"type": "LaserDetect"}]},
        {"name": "Dark", "components": [{"type": "tia", "fields": {"direction": [1, 0]}}]}]})");
    StepSeconds(1);
    // A count of exactly one after a second of frames also catches a warning that is repeated
    // every frame.
    for (const char* warning :
         {"AutoLaser on 'Blink' has no sprite laser under its Laser, so nothing blinks",
          "AutoLaser on 'NoLaser' has no sprite laser under its Laser, so nothing blinks",
          "LaseTweenning on 'Sweep' has no target to turn",
          "LaseTweenning on 'Still' has no sweep time, so its target stays at start",
          "Tess on 'Block' has no Rigidbody2D to set loose",
          "LaserDetect on 'Detector' has no PlayerController beside it, so a laser takes hearts without a "
          "knock-back",
          "tia on 'Dark' has no LineRenderer, so its beam is not drawn"})
        EXPECT_EQ(engine::Log::Count(warning), 1) << warning;
    // Still is its own target with a time of 0, so the angle tells which end was chosen: 20 is
    // start, 40 would be end.
    EXPECT_NEAR(Z("Still"), 20, 1e-3) << "held at start";
    EXPECT_EQ(FindAny("Dark")->GetComponent<tia>()->Points.size(), 2u) << "traced, only not drawn";
}

}  // namespace
}  // namespace starlock::test
