// Boxes, bouncers and props on the fixture scene tests/Props: the bouncer's throw of the player
// and of an enemy, the updraft, the ledge that drops, the swing, the ball box rolled from on
// top, and the planet turning with its layer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Animator.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/Bounce.hpp"
#include "mechanisms/BoxMoving.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Each test gets a freshly loaded prop scene that has run for 0.2 s, puts a body where one
// mechanism can act on it, runs frames and reads back speed, position, angle or log text. Objects
// are looked up by name and used without a null check, so a name missing from the scene crashes
// the test instead of failing it. The held arrow key and the static BoxMoving::checkMove are not
// part of the scene, so a test that sets them also puts them back.
class PropsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Props.json");
        // Taken before the settling run, so that times measured from it count from the load; taken
        // after it, the swing would seem 0.2 s ahead, which is 8 degrees at its pace.
        _loaded = engine::Time::time;
        RunFor(0.2f);
    }
    double _loaded = 0;  // game time when the scene was loaded
    static engine::Transform* T(const std::string& name) { return FindAny(name)->transform(); }
    static engine::Rigidbody2D* Body(const std::string& name) {
        return FindAny(name)->GetComponent<engine::Rigidbody2D>();
    }
    /// The turn about z in degrees, in (-180, 180].
    static float Z(const std::string& name) {
        // A reading of 350 becomes -10 and exactly 180 stays 180, so small turns to either side of
        // zero compare as neighbours.
        const float z = T(name)->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    void PlacePlayer(float x, float y) { T("Player")->SetPosition({x, y, 0}); }
    static bool Logged(engine::LogLevel level, const std::string& part) {
        for (const std::string& line : engine::Log::Texts(level))
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PropsTest, BouncerReplacesOnlyTheVerticalSpeedOfThePlayerAndOfAnEnemy) {
    // A running jump onto the bouncer keeps its run.
    PlacePlayer(-10.6f, -2.5f);
    // Held through the whole loop so that there is a sideways speed for the bounce to keep.
    engine::Input::SetKey(engine::KeyCode::RightArrow, true);
    float vy = 0, vx = 0;
    // Ends in the frame whose upward speed first reaches 11, before gravity can take anything from
    // the 12 checked below; without a throw it gives up after 60 frames and the check fails.
    for (int i = 0; i < 60 && vy < 11; ++i) {
        Frame();
        vy = Player()->rigidBody->velocity().y;
        vx = Player()->rigidBody->velocity().x;
    }
    engine::Input::SetKey(engine::KeyCode::RightArrow, false);
    EXPECT_FLOAT_EQ(vy, 12);
    EXPECT_GT(vx, 0.2f) << "still running right";
    EXPECT_EQ(Plays("bounce"), 1);
    Frame();
    EXPECT_EQ(FindAny("Bouncer")->GetComponent<engine::Animator>()->CurrentState(), "Throw");

    // An enemy that lands on it goes up with the same speed.
    T("Hopper")->SetPosition({-10, -3, 0});
    float enemyVy = 0;
    for (int i = 0; i < 60 && enemyVy < 11; ++i) {
        Frame();
        enemyVy = Body("Hopper")->velocity().y;
    }
    EXPECT_FLOAT_EQ(enemyVy, 12);
}

TEST_F(PropsTest, BouncerSkipsAnEnemyWithoutABodyAndOneBeingRemoved) {
    auto* bounce = FindAny("Bouncer")->GetComponent<Bounce>();
    // The contact is made by hand and passed straight to the handler, because a touch in the scene
    // would bring Hopper's body with it.
    engine::Collision2D contact;
    contact.gameObject = FindAny("Hopper");
    contact.rigidbody = nullptr;
    bounce->OnCollisionEnter2D(contact);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "enemy Hopper has no body to throw"));

    contact.rigidbody = Body("Hopper");
    // The body is fetched before this call and its speed read before the next Frame, while the
    // object being removed still exists.
    engine::Destroy(FindAny("Hopper"));
    bounce->OnCollisionEnter2D(contact);
    EXPECT_FLOAT_EQ(contact.rigidbody->velocity().y, 0) << "not thrown on its way out";
    Frame();
    EXPECT_EQ(FindAny("Hopper"), nullptr);
}

TEST_F(PropsTest, UpdraftStopsASlideAndLiftsWhatEntersIt) {
    Body("Crate")->SetVelocity({6, 0});
    int frames = 0;
    while (Body("Crate")->velocity().x > 0 && frames++ < 120) Frame();
    // The position tells a stop at the updraft from a crate that merely slid to rest earlier or
    // ran into the 120 frame limit.
    EXPECT_GT(T("Crate")->position().x, 8.7f) << "stopped as it reached the updraft";
    Step(2);
    EXPECT_FLOAT_EQ(Body("Crate")->velocity().x, 0) << "its slide is cancelled";
    EXPECT_FLOAT_EQ(Body("Crate")->velocity().y, 3);
    const float y = T("Crate")->position().y;
    StepSeconds(0.5);
    // Half a second at 3 units per second is 1.5 units.
    EXPECT_NEAR(T("Crate")->position().y - y, 1.5f, 0.1f) << "rising at 3 units per second";

    PlacePlayer(10, -3.5f);
    Step(3);
    EXPECT_FLOAT_EQ(Player()->rigidBody->velocity().y, 3) << "the player rises too";
}

TEST_F(PropsTest, TouchedLedgeDropsWithItsNeighbour) {
    EXPECT_TRUE(Body("Dropper")->isKinematic());
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(T("Ledge")->position().y, -2.5f) << "held up until touched";
    PlacePlayer(20, -1.5f);
    // This half second covers both the player's drop onto the ledge and the fall that follows; 0.3
    // units below the starting -2.5 is enough to pass.
    StepSeconds(0.5);
    EXPECT_EQ(Body("Dropper")->GetBodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(Body("Ledge")->GetBodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_LT(T("Ledge")->position().y, -2.8f) << "both fall";
}

TEST_F(PropsTest, SwingGoesToItsAngleAndBackForEver) {
    // The swing starts with the scene's first frame.
    const double t0 = _loaded;
    // Waiting for absolute times keeps rounding to whole frames from adding up. At 40 degrees per
    // second the angle is 20 at 0.5 s, turns back at 40 after 1 s, and is 0 again at 2 s.
    RunUntil(t0 + 0.5);
    EXPECT_NEAR(Z("Swing"), 20, 1.5f) << "an even pace";
    RunUntil(t0 + 1.0);
    EXPECT_NEAR(Z("Swing"), 40, 1.5f);
    RunUntil(t0 + 2.0);
    EXPECT_NEAR(Z("Swing"), 0, 1.5f) << "and back";
    RunUntil(t0 + 3.0);
    EXPECT_NEAR(Z("Swing"), 40, 1.5f) << "again";
    EXPECT_FLOAT_EQ(Z("StuckSwing"), 0) << "no time to swing in";
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "IteamLac on StuckSwing"));
}

TEST_F(PropsTest, BallBoxRollsOnlyUnderAPlayerOnTopThatTouchesIt) {
    struct Case {
        const char* what;
        bool onTop;
        bool touching;  // the player's report of a solid contact with layer 12
        bool rolls;
    };
    const Case cases[] = {
        {"on top and touching", true, true, true},
        {"on top, contact not reported", true, false, false},
        {"at the side", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps a roll or a log line of one case from passing for the
        // next one's.
        Fresh();
        Load("scenes/tests/Props.json");
        RunFor(0.2f);
        if (c.onTop) {
            PlacePlayer(30, -1.6f);
        } else {
            PlacePlayer(28.5f, -3.77f);
        }
        // Gives the player time to settle, so that checkUp is up to date before the flag is set
        // and the key pressed.
        RunFor(0.3f);
        auto* box = FindAny("Ball")->GetComponent<BoxMoving>();
        EXPECT_EQ(box->checkUp, c.onTop);
        // The player character keeps this flag; the test stands in for it.
        BoxMoving::checkMove = c.touching;
        const float zBefore = Z("Player");
        // The key is down for six steps, and the speed is read before another frame can change it.
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        Step(6);
        engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        const float vx = Body("Ball")->velocity().x;
        if (c.rolls) {
            EXPECT_LT(vx, -0.3f) << "walking right rolls the box left";
            EXPECT_LT(Z("Player"), zBefore - 1) << "and turns the player";
            EXPECT_TRUE(Logged(engine::LogLevel::Info, "3333333"));
        } else {
            // The same limit as for a roll, seen from the other side: a slight drift or a push to
            // the right passes.
            EXPECT_GT(vx, -0.3f);
        }
        // The flag is static and outlives the scene, so it would otherwise still be set while the
        // next case settles.
        BoxMoving::checkMove = false;
    }
}

TEST_F(PropsTest, PlanetTurnsAboutItsOwnYAxisWithItsLayer) {
    RunFor(1.0f);
    // 1000 x 0.02 = 20 degrees per second, from the start of the scene.
    const float turned = T("Planet")->eulerAngles().y;
    // The 1.2 s are SetUp's 0.2 s and the second run here, so about 24 degrees are expected.
    EXPECT_NEAR(turned, 20 * 1.2f, 1.5f);
}

}  // namespace
}  // namespace starlock::test
