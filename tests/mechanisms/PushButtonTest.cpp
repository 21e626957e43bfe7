// The push-button family and the lasers they switch, on the fixture scene tests/Buttons: the
// tests switch pressers on (they enter the zone at the next physics step) and off (they leave
// at once).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/CircleCollider2D.hpp"
#include "engine/SpriteLaser.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/PushButton02.hpp"
#include "mechanisms/PushButton05.hpp"
#include "mechanisms/PushButton07.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class PushButtonTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Buttons.json");
    }
    // Pressers wait switched off in the scene, so they have to be found through the lookup that
    // also sees inactive objects.
    static void On(const std::string& name) { FindAny(name)->SetActive(true); }
    static void Off(const std::string& name) { FindAny(name)->SetActive(false); }
    static float Y(const std::string& name) { return FindAny(name)->transform()->position().y; }
    template <class T>
    static T* Button(const std::string& name) {
        return FindAny(name)->GetComponent<T>();
    }
    // The path of the sprite shown right now tells which frame of the button animation has been
    // reached.
    static std::string Picture(const std::string& name) {
        auto* r = FindAny(name)->GetComponent<engine::SpriteRenderer>();
        return r->sprite.path;
    }
    // The search covers the holder and its children, so a test names the holder and need not know
    // where the laser sits below it.
    static engine::SpriteLaser* LaserOf(const std::string& holder) {
        return FindAny(holder)->GetComponentInChildren<engine::SpriteLaser>();
    }
};

TEST_F(PushButtonTest, CountingButtonStaysDownUntilTheLastPresserLeaves) {
    auto* button = Button<PushButton05>("Counter");
    On("BoxA");
    while (!button->ressortdown && engine::Time::time < 1) Step();
    // The loop above ends at the press, or after one second so that a button that never reacts
    // fails instead of hanging. The time noted here is the zero point for the platform's travel.
    const double pressed = engine::Time::time;
    EXPECT_FALSE(LaserOf("laser5")->IsLaserOn()) << "the laser goes out while pressed";
    // The press animation gets time to reach its last picture; a second animation started by the
    // next box would then show an earlier one.
    StepSeconds(0.3);
    On("BoxB");
    Step(2);
    EXPECT_EQ(button->colliders.size(), 2u);
    EXPECT_EQ(Picture("Counter"), "sprites/button_4.png") << "the second entry does not animate again";
    Off("BoxA");
    Step(10);
    EXPECT_TRUE(button->ressortdown) << "one box still lies on it";
    // About half a second has passed since the press, so the platform should be near 3 + 3 * 0.5 =
    // 4.5. The tolerance is just over the 0.05 it travels in one frame.
    EXPECT_NEAR(Y("gate5"), 3 + 3 * (engine::Time::time - pressed), 0.06f)
        << "the platform slides up at moveSpeed";
    // The remaining 1.5 units take half a second, so one second is enough to reach the end, and
    // the exact comparison then catches any overshoot.
    Step(60);
    EXPECT_FLOAT_EQ(Y("gate5"), 6) << "and stops exactly on EndPoint";
    Off("BoxB");
    Step();
    EXPECT_FALSE(button->ressortdown);
    EXPECT_TRUE(LaserOf("laser5")->IsLaserOn());
    // The way back of 3 units takes one second; 90 frames leave half a second in which it must
    // stay put.
    Step(90);
    EXPECT_FLOAT_EQ(Y("gate5"), 3) << "released, it comes back to StartPoint";
}

TEST_F(PushButtonTest, FilteredButtonComparesTheNameOfPlayerAndTheTagOfRocks) {
    auto* button = Button<PushButton05>("Counter");
    // Each of the two has the half that does not count: the right tag for a player and the right
    // name for rocks. A filter that accepted either name or tag would let both through.
    On("Imposter");  // tagged Player, named otherwise
    On("Rocks");     // named Rocks, not tagged
    Step(3);
    EXPECT_FALSE(button->ressortdown);
    EXPECT_TRUE(button->colliders.empty());
    // Leaving runs through the same filter as entering, so a stranger's exit must not touch the
    // button's state.
    Off("Imposter");
    Step();
    EXPECT_FALSE(button->ressortdown) << "an exit that fails the filter is ignored too";
}

TEST_F(PushButtonTest, QuickStepRunsBothAnimationsAndEndsUp) {
    On("BoxA");
    Step(2);
    EXPECT_EQ(Picture("Counter"), "sprites/button_1.png");
    // Leaving takes effect within this call, so the first release picture is expected without a
    // frame in between, while the press animation is still under way.
    Off("BoxA");
    EXPECT_EQ(Picture("Counter"), "sprites/button_3.png");
    // Both animations finish in this time. The press would end on button_4 and the release on
    // button_0; the release began later, so its last picture remains.
    StepSeconds(0.5);
    EXPECT_EQ(Picture("Counter"), "sprites/button_0.png") << "the later release sets its last picture last";
}

TEST_F(PushButtonTest, SlowReleaseClearsHalfASecondAfterTheFirstLeaveEvenIfPressedAgain) {
    auto* button = Button<PushButton07>("Slow");
    On("Rock7");
    Step(2);
    ASSERT_TRUE(button->ressortdown);
    Off("Rock7");
    // The half second counts from this first leave, not from anything the rock does later.
    const double left = engine::Time::time;
    Step(12);  // 0.2 s
    EXPECT_TRUE(button->ressortdown) << "the platform goes on for 0.5 s";
    On("Rock7");
    // The rock is back in the zone after these steps. The loop then stops at the last frame before
    // the half second is up; the 1e-6 absorbs rounding in the summed frame times.
    Step(2);
    while (engine::Time::time + kFrame < left + 0.5 - 1e-6) Step();
    EXPECT_TRUE(button->ressortdown);
    // These frames cross the half-second mark; the new press has not cancelled the pending
    // release.
    Step(3);
    EXPECT_FALSE(button->ressortdown) << "the pending release clears it while the rock is back on";
    const float y = Y("gate7");
    Step(10);
    EXPECT_LT(Y("gate7"), y) << "and the platform heads back";
}

TEST_F(PushButtonTest, OneWayButtonSendsItsPlatformOnceAndForAll) {
    On("Player");
    Step(2);
    // The player is already in the zone, so this wait falls within the delay and the platform must
    // not have moved at all.
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(Y("gate8"), 3) << "the move waits for delayTime";
    StepSeconds(0.7);
    EXPECT_NEAR(Y("gate8"), 6, 1e-4);
    Off("Player");
    StepSeconds(2);
    EXPECT_NEAR(Y("gate8"), 6, 1e-4) << "leaving never sends it back";
    // A second press must neither restart the move nor send the platform back.
    On("Player");
    StepSeconds(1);
    EXPECT_NEAR(Y("gate8"), 6, 1e-4);
}

TEST_F(PushButtonTest, LaserSwitchTurnsItsLaserOnInTheFirstFrameAndReportsHits) {
    engine::SpriteLaser* laser = LaserOf("laser2");
    ASSERT_FALSE(laser->IsLaserOn()) << "the scene leaves it off";
    int reports = 0;
    engine::Vector2 at;
    // The collider is checked inside the listener, so a hit on anything but the wall fails
    // whenever it is reported, not just for the last one.
    laser->AddHitListener([&](const engine::RaycastHit2D& hit) {
        ++reports;
        at = hit.point;
        EXPECT_EQ(hit.collider->gameObject()->name, "Wall2");
    });
    Step();
    EXPECT_TRUE(laser->IsLaserOn()) << "a released laser switch lights its laser at once";
    Step();
    EXPECT_EQ(reports, 1) << "reported in the first step its beam rests on the wall";
    EXPECT_NEAR(at.x, 33.5f, 1e-3f);
    EXPECT_NEAR(at.y, 5.0f, 1e-3f);
    // The first report is already counted, so the bounds allow 9 to 11 more in this second,
    // depending on how the frames fall against the interval.
    StepSeconds(1.0);
    EXPECT_GE(reports, 10);
    EXPECT_LE(reports, 12) << "then once per report interval";
    On("Stick2");  // any collider presses it
    Step(2);
    EXPECT_FALSE(laser->IsLaserOn());
    // The count is taken only once the laser is known to be out, so that reports made before the
    // press took effect are not blamed on the dark laser.
    const int before = reports;
    StepSeconds(0.5);
    EXPECT_EQ(reports, before) << "an unlit laser reports nothing";
    Off("Stick2");
    Step(2);
    EXPECT_TRUE(laser->IsLaserOn());
    // Exactly one more: the half second in the dark must not be made up for with a burst of
    // reports.
    EXPECT_EQ(reports, before + 1) << "lit again, it reports as soon as the beam rests";
}

TEST_F(PushButtonTest, HandlersMayLeaveAndSwitchLasersOffFromInsideAReport) {
    // A released switch lights its laser, which would undo what the listener below does; the laser
    // is therefore lit by hand.
    Button<PushButton02>("Switch")->SetEnabled(false);  // nobody lights it again
    engine::SpriteLaser* laser = LaserOf("laser2");
    laser->SetLaserState(true);
    int first = 0, second = 0;
    // The id exists before the lambda that captures it by reference. It gets its value when
    // AddHitListener returns, and the lambda reads it only when a report comes.
    int id = 0;
    id = laser->AddHitListener([&](const engine::RaycastHit2D&) {
        ++first;
        laser->RemoveHitListener(id);
        // This puts out the very laser whose report is running, right after the listener has
        // removed itself from the list being worked through.
        for (engine::SpriteLaser* l : engine::SpriteLaser::FindAll()) l->SetLaserState(false);
    });
    laser->AddHitListener([&](const engine::RaycastHit2D&) { ++second; });
    EXPECT_EQ(engine::SpriteLaser::FindAll().size(), 2u);
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "the report in progress still reaches the others";
    // Only the second listener is left, so the removal from inside the report did take effect.
    EXPECT_EQ(laser->hitListenerCount(), 1);
}

TEST_F(PushButtonTest, ButtonsWithNothingSetOrNoTriggerZoneWarnAndNeverBreak) {
    Step();
    EXPECT_EQ(engine::Log::Count("PushButton03 on 'NoZone' has no trigger collider, so nothing can press it"),
              1);
    On("Anyone50");
    StepSeconds(1);
    Off("Anyone50");
    StepSeconds(1);
    // Positions that are still finite show that no mover computed its place from a missing point
    // or a zero distance.
    for (const char* name : {"gate5", "gate7", "gate8", "NoZone", "Empty"}) {
        const engine::Vector3 p = FindAny(name)->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << name;
    }
    EXPECT_TRUE(engine::Log::Texts(engine::LogLevel::Error).empty());
}

TEST(PushButtonFilter, WhoPressesWhichButton) {
    using P = PushButtonBase::Pressers;
    struct Case {
        const char* name;
        const char* tag;
        bool anything, playerOrRocks, playerOrLoads, heavy;
    };
    // Player is matched by name, so Hero with the Player tag fails, while Box and Rocks are
    // matched by tag. Boulder_Scifi passes the heavy filter by its name alone, and the last row
    // shows that case matters in both.
    const Case cases[] = {
        {"Player", "Untagged", true, true, true, true},
        {"Hero", "Player", true, false, false, false},
        {"Boulder_Scifi", "Untagged", true, false, false, true},
        {"Crate", "Box", true, false, true, true},
        {"Stone", "Rocks", true, true, true, true},
        {"Rocks", "Untagged", true, false, false, false},
        {"player", "box", true, false, false, false},
    };
    engine::EngineConfig config;
    engine::Engine eng(config);
    engine::platform::RegisterEngineTypes(engine::Registry::Instance());
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create(c.name);
        go->tag = c.tag;
        // Passes takes a collider and judges the object that carries it, so each case needs one;
        // no physics step is run.
        auto* col = go->AddComponent<engine::CircleCollider2D>();
        EXPECT_EQ(PushButtonBase::Passes(P::Anything, col), c.anything) << c.name;
        EXPECT_EQ(PushButtonBase::Passes(P::PlayerOrRocks, col), c.playerOrRocks) << c.name;
        EXPECT_EQ(PushButtonBase::Passes(P::PlayerOrLoads, col), c.playerOrLoads) << c.name;
        EXPECT_EQ(PushButtonBase::Passes(P::Heavy, col), c.heavy) << c.name;
    }
}

}  // namespace
}  // namespace starlock::test
