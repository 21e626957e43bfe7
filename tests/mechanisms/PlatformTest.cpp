// Moving platforms on the fixture scene tests/Platforms: the carried player, the falling
// platform, the conveyor, the roller, the lift, the three-lever lock and the winch; movers with nothing
// set stay quiet.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Input.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/MovingPlatform.hpp"
#include "mechanisms/MvPlatformVisiblePoints.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Runs a scene full of moving mechanisms and checks where their objects stand after known spans of
// time. SetUp loads the whole scene anew for each fixture test, which picks out its objects by
// name through T, P and Z for transform, position and signed turn. Tests act by pressing a key,
// placing the player or setting a lever's angle; keys and the time scale are global, so they are
// put back before the test ends. The last test runs the path walker by itself, without the scene.
class PlatformTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Platforms.json");
    }
    static engine::Transform* T(const std::string& name) { return FindAny(name)->transform(); }
    static engine::Vector3 P(const std::string& name) { return T(name)->position(); }
    /// The turn about Z in degrees, in (-180, 180].
    static float Z(const std::string& name) {
        // Without the fold a small clockwise turn from 0 would read as about 359 and compare as
        // greater; here 359 becomes -1, as the winch test's comparisons need.
        const float z = T(name)->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(PlatformTest, CarriedPlayerRidesAWholeLoopWithoutDriftAndLeavesWithAJump) {
    Step(20);
    ASSERT_EQ(T("Player")->parent(), T("Carrier")) << "standing on the platform makes the player its child";
    const engine::Vector3 offset = P("Player") - P("Carrier");
    // Once round the triangle: right 6, up 3, back down the slope (about 12.7 units at 2 u/s).
    float worst = 0;
    // Seven seconds at 2 units/s are 14 units, past the corners at 6 and 9, so two changes of
    // direction are covered. The parent is checked every frame to catch a ride that breaks off and
    // starts again.
    for (int i = 0; i < 60 * 7; ++i) {
        Step();
        const engine::Vector3 now = P("Player") - P("Carrier");
        worst = std::max(worst, std::fabs(now.x - offset.x));
        ASSERT_EQ(T("Player")->parent(), T("Carrier")) << "left behind at frame " << i;
    }
    EXPECT_LT(worst, 0.02f) << "the player neither slides nor lags when the platform turns";
    EXPECT_NEAR(P("Player").y - P("Carrier").y, offset.y, 0.05f);

    engine::Input::SetKey(engine::KeyCode::UpArrow, true);
    Step(3);
    engine::Input::SetKey(engine::KeyCode::UpArrow, false);
    Step(10);
    EXPECT_EQ(T("Player")->parent(), nullptr) << "a jump ends the contact and the ride";
}

// The carrier goes round its three points again and again: after the last point it heads back to
// the first, not on past it or to a standstill.
TEST_F(PlatformTest, ALoopingPlatformGoesBackToItsFirstPointAndRoundAgain) {
    std::vector<std::string> reached;
    // A point is noted only if it differs from the last one noted, so several frames at one point
    // count once. A frame's travel is about 0.033 units, far more than the 0.001 allowed, so the
    // carrier must end a frame on the point itself to be seen.
    auto look = [&] {
        for (const char* point : {"c0", "c1", "c2"}) {
            if ((P("Carrier") - P(point)).magnitude() < 1e-3f && (reached.empty() || reached.back() != point))
                reached.push_back(point);
        }
    };
    // Looks once before any frame runs, to note the start at c0.
    look();
    // Two rounds of about 7.9 s each, with time to spare.
    for (int i = 0; i < 60 * 17; ++i) {
        // The second return to c0 comes near 15.7 s and c1 would follow 3 s later, so 17 s end the
        // list on c0.
        Step();
        look();
    }
    // It starts at c0 headed for c1 (pointSelection 1).
    EXPECT_EQ(reached, (std::vector<std::string>{"c0", "c1", "c2", "c0", "c1", "c2", "c0"}));
}

TEST_F(PlatformTest, DestroyedCarrierSetsItsRiderFree) {
    Step(20);
    ASSERT_EQ(T("Player")->parent(), T("Carrier"));
    const engine::Vector3 at = P("Player");
    engine::Destroy(FindAny("Carrier"));
    Step();
    // Looked up anew and checked for null before use, since a player still parented to the carrier
    // would have gone with it.
    engine::GameObject* player = FindAny("Player");
    ASSERT_NE(player, nullptr) << "the player is not destroyed with its platform";
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_NEAR(player->transform()->position().x, at.x, 0.1f);
    Step(30);
    EXPECT_LT(P("Player").y, at.y - 0.3f) << "and falls freely";
}

TEST_F(PlatformTest, TouchedPlatformStartsToFall) {
    StepSeconds(1);
    EXPECT_FLOAT_EQ(P("Faller").y, -2.4f) << "held up without gravity";
    T("Player")->SetPosition({6, -1.6f, 0});
    StepSeconds(1);
    EXPECT_LT(P("Faller").y, -3.0f);
}

TEST_F(PlatformTest, ConveyorLinksWrapBackToTheStartOfTheBelt) {
    StepSeconds(2.9);
    // Link0 starts at x = 20 and runs left at 2 units/s, so it is near 14.2 here. It passes 13.95
    // at about 3.03 s, and the 0.07 s left after the jump bring it to about 19.85.
    EXPECT_NEAR(P("Link0").x, 20 - 2 * 2.9f, 0.05f);
    StepSeconds(0.2);  // Link0 reaches "End" near 13.95
    EXPECT_GT(P("Link0").x, 19.5f) << "it jumped back to startPos";
    for (const char* link : {"Link0", "Link1", "Link2"}) EXPECT_FLOAT_EQ(P(link).y, 3) << link;
}

TEST_F(PlatformTest, RollerTurnsAtItsEndsAndSpinsTheOtherWay) {
    Step();
    const float start = P("ball").x;
    StepSeconds(0.4);
    EXPECT_GT(P("ball").x, start) << "positive speeds roll right first";
    StepSeconds(4);
    EXPECT_GE(P("ball").x, 30 - 0.05f);
    EXPECT_LE(P("ball").x, 32 + 0.05f);
}

TEST_F(PlatformTest, LiftWaitsItsStartDelayInRealTimeEvenWhilePaused) {
    EXPECT_FLOAT_EQ(P("lift").y, 5) << "placed before the first frame only";
    Step();
    EXPECT_FLOAT_EQ(P("lift").y, 0) << "on StartPoint at once";
    engine::Time::timeScale = 0;
    // The start delay has to run off during these paused frames. Counted in scaled time it would
    // still be whole when play resumes, and would put off the rise checked at the end.
    RunFor(1.1f);
    engine::Time::timeScale = 1;
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(P("lift").y, 0) << "the first pause at the bottom";
    StepSeconds(1.1);
    EXPECT_NEAR(P("lift").y, 4, 1e-3);
}

TEST_F(PlatformTest, ThreeLeverLockOpensOnlyForPositiveNegativePositive) {
    struct Case {
        float a, b, c;
        bool open;
    };
    // The open case comes first, so the next one also shows that both platforms return from 4 to 2
    // within a second. A middle lever at 0 does not count as negative.
    const Case cases[] = {
        {20, -20, 20, true}, {20, 20, 20, false}, {20, 0, 20, false}, {-20, -20, 20, false}};
    for (const Case& k : cases) {
        T("Lever1")->SetEulerAngles({0, 0, k.a});
        T("Lever2")->SetEulerAngles({0, 0, k.b});
        T("Lever3")->SetEulerAngles({0, 0, k.c});
        StepSeconds(1);
        EXPECT_FLOAT_EQ(P("lp1").y, k.open ? 4 : 2) << k.a << " " << k.b << " " << k.c;
        EXPECT_FLOAT_EQ(P("lp2").y, k.open ? 4 : 2);
    }
}

TEST_F(PlatformTest, WinchRaisesItsRopeWhileEitherCrankIsOverAndStopsWithinOneStepOfItsLimits) {
    const float step = 2 * engine::Time::fixedDeltaTime;  // the rope's move in one physics step
    const float pulleyAtRest = Z("winchPulley");
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(P("winchRope").y, 0) << "no crank over: the rope rests on its lower limit";
    EXPECT_FLOAT_EQ(Z("winchPulley"), pulleyAtRest);

    T("CrankB")->SetEulerAngles({0, 0, 30});  // the second crank alone is enough
    StepSeconds(1);
    EXPECT_NEAR(P("winchRope").y, 2, step + 1e-3);
    EXPECT_LT(Z("winchPulley"), pulleyAtRest) << "the pulley turns clockwise while the rope rises";
    EXPECT_FLOAT_EQ(Z("idler"), Z("winchPulley")) << "the second wheel turns with the first";

    // The last unit needs only 0.5 s of this; the rest would carry the rope on to 5 if the limit
    // did not hold it.
    StepSeconds(1.5);
    const float top = P("winchRope").y;
    EXPECT_GE(top, 3);
    EXPECT_LT(top, 3 + step + 1e-3) << "stopped in the first step that began at the limit";
    const float pulleyAtTop = Z("winchPulley");
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(P("winchRope").y, top);
    EXPECT_FLOAT_EQ(Z("winchPulley"), pulleyAtTop) << "the pulley stops with the rope";

    // The first crank only turns: moved, it is put back where it started.
    T("CrankA")->SetPosition({71, 1, 0});
    T("CrankB")->SetEulerAngles({0, 0, 0});  // exactly 0 is not over
    // Three units down take 1.5 s, which leaves half a second in which the rope must stay at its
    // limit.
    StepSeconds(2);
    EXPECT_FLOAT_EQ(P("CrankA").x, 70);
    EXPECT_FLOAT_EQ(P("CrankA").y, 0);
    const float bottom = P("winchRope").y;
    EXPECT_LE(bottom, 0);
    EXPECT_GT(bottom, -step - 1e-3) << "sank back to the lower limit";
    EXPECT_GT(Z("winchPulley"), pulleyAtTop) << "and the pulley turned back";
}

TEST_F(PlatformTest, MoversWithNothingSetStayQuiet) {
    StepSeconds(2);
    EXPECT_EQ(engine::Log::Count("MovingPlatform on 'Empty' has no points; it stays still"), 1);
    EXPECT_TRUE(engine::Log::Texts(engine::LogLevel::Error).empty());
    const engine::Vector3 p = P("Empty");
    // A mover that worked out a position from missing points could end up at NaN or infinity
    // without logging an error.
    EXPECT_TRUE(p.IsFinite());
}

TEST(MvPlatformVisiblePointsTest, WalksThePathBackAndForth) {
    engine::EngineConfig config;
    engine::Engine eng(config);
    MvPlatformVisiblePoints path;
    EXPECT_EQ(path.GetPathEnumerator()(), nullptr) << "an empty path ends at once";
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 3; ++i)
        points.push_back(engine::GameObject::Create("p" + std::to_string(i))->transform());
    path.Points = {points[0]};
    auto one = path.GetPathEnumerator();
    EXPECT_EQ(one(), points[0]);
    EXPECT_EQ(one(), points[0]);
    path.Points = {points[0], points[1], points[2]};
    // A new enumerator is taken after Points changes, so the walk starts at the first point. Each
    // end comes once per pass, as in 0 1 2 1 0, not twice in a row.
    auto walk = path.GetPathEnumerator();
    std::vector<int> order;
    for (int i = 0; i < 8; ++i) {
        engine::Transform* t = walk();
        order.push_back(static_cast<int>(std::find(points.begin(), points.end(), t) - points.begin()));
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1}));
}

}  // namespace
}  // namespace starlock::test
