// Rotating buttons, levers and what they turn, on the fixture scene tests/Levers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/CanGat1.hpp"
#include "mechanisms/LeverRead.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Every test starts from a fresh load of the lever scene, sets one lever, button or walker by hand
// and reads the resulting heights and angles by object name. FindAny is used for the lookups
// because some objects, such as the walker, start inactive.
class LeverTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Levers.json");
    }
    static engine::Transform* T(const std::string& name) { return FindAny(name)->transform(); }
    static float Y(const std::string& name) { return T(name)->position().y; }
    static float Z(const std::string& name) { return T(name)->eulerAngles().z; }
    /// Holds the hinged lever at an angle (as the player's push would leave it).
    static void Hold(float degrees) {
        // The spin is cleared first, or the body would swing on from its old motion. The angle is
        // set once and not locked, so later steps can still move the lever.
        auto* body = FindAny("Lever")->GetComponent<engine::Rigidbody2D>();
        body->SetAngularVelocity(0);
        T("Lever")->SetEulerAngles({0, 0, degrees});
    }
};

// The quaternion's z is the sine of half the angle: about 0.26 at 30 degrees, -0.26 at -30 and
// nearly 1 at 179. At 0 it has no sign, so neither side is reported. No frame runs between setting
// and reading, so the spinner cannot alter the angle.
TEST_F(LeverTest, TheSignOfTheQuaternionZDecidesTheSide) {
    struct Case {
        float degrees;
        bool positive, negative;
    };
    const Case cases[] = {{30, true, false}, {-30, false, true}, {0, false, false}, {179, true, false}};
    for (const Case& c : cases) {
        T("spun")->SetEulerAngles({0, 0, c.degrees});
        EXPECT_EQ(IsTurnedPositive(T("spun")), c.positive) << c.degrees;
        EXPECT_EQ(IsTurnedNegative(T("spun")), c.negative) << c.degrees;
    }
}

TEST_F(LeverTest, HingedLeverPushedOverRaisesItsRopeAndStopsAtTheTop) {
    Step();
    // A lever at 0 counts as turned to neither side, yet the rope goes down: lowering is what
    // happens unless the lever is over to the positive side.
    EXPECT_LT(Y("rope"), 0) << "a lever at exactly 0 lowers its rope";
    auto* body = FindAny("Lever")->GetComponent<engine::Rigidbody2D>();
    body->AddTorque(0.3f, engine::ForceMode2D::Impulse);  // a push tips it over counter-clockwise
    StepSeconds(1.5);
    ASSERT_TRUE(IsTurnedPositive(T("Lever"))) << "turned by " << Z("Lever");
    EXPECT_NEAR(Z("Lever"), 45, 1.0f) << "the hinge's limit holds it";
    StepSeconds(3);
    EXPECT_GE(Y("rope"), 2);
    // The limit is checked after the move, so the rope may overshoot by one step: 2 units per
    // second over 60 frames is about 0.033. The extra 1e-4 allows for rounding.
    EXPECT_LT(Y("rope"), 2 + 2.0f / 60 + 1e-4f) << "it passes the limit by at most one frame's step";
    EXPECT_EQ(FindAny("Lever")->GetComponent<CanGat1>()->speed, 0);
    EXPECT_GE(Y("rope2"), 2) << "the follower reads the same lever";
    const float pulley = Z("pulley");
    const float wheel = Z("wheel");
    // During the same ten frames the pulley must stand still and the wheel must turn, since the
    // first depends on the rope's motion and the second on the lever's side.
    Step(10);
    EXPECT_FLOAT_EQ(Z("pulley"), pulley) << "the pulley stops with its rope";
    EXPECT_NE(Z("wheel"), wheel) << "the checked wheel spins while the lever is over";

    Hold(-40);
    Step();
    // The speed was 0 at the top, so one frame is enough for it to become -2. The 4 m of travel
    // then take 2 s of the 4 s stepped below.
    EXPECT_EQ(FindAny("Lever")->GetComponent<CanGat1>()->speed, -2)
        << "turned the other way it lowers at once";
    StepSeconds(4);
    EXPECT_LE(Y("rope"), -2);
    EXPECT_GT(Y("rope"), -2 - 2.0f / 60 - 1e-4f);
}

TEST_F(LeverTest, FollowerWithoutItsLeverLeavesRopeAndPulleyStill) {
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Y("rope3"), 0);
    EXPECT_FLOAT_EQ(Z("pulley3"), 0);
}

TEST_F(LeverTest, TweenedLeverSendsItsRopeToTheEndInItsTime) {
    // The rope first settles at the lower end. After the lever turns, it is still between the ends
    // at 0.5 s and has arrived by 1.1 s.
    StepSeconds(1.05);
    EXPECT_NEAR(Y("rope4"), -2, 1e-4);
    T("TweenLever")->SetEulerAngles({0, 0, 20});
    StepSeconds(0.5);
    EXPECT_GT(Y("rope4"), -2);
    EXPECT_LT(Y("rope4"), 2);
    StepSeconds(0.6);
    EXPECT_NEAR(Y("rope4"), 2, 1e-4);
}

TEST_F(LeverTest, RotatingButtonTurnsTarget2To180WhateverEndSaysAndTheFirstLeaverReleases) {
    FindAny("Walker")->SetActive(true);
    FindAny("Crate")->SetActive(true);
    StepSeconds(0.6);
    EXPECT_NEAR(Z("flapA"), 90, 0.01f);
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(Z("flapB"), 180)), 0, 0.01f);
    // Switching the walker off counts as leaving the button. The crate is still on it, so the
    // release follows the first leaver and not the last.
    FindAny("Walker")->SetActive(false);
    StepSeconds(0.6);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Z("flapA"), 0), 0, 0.01f) << "released although the crate stays";
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Z("flapB"), 0), 0, 0.01f);
}

TEST_F(LeverTest, TrapFlapsOpenAfterTheirDelayAndStayOpen) {
    // The walker is moved while still inactive, so it appears at the trap and touches nothing at
    // its old place.
    FindAny("Walker")->transform()->SetPosition({30, 0, 0});
    FindAny("Walker")->SetActive(true);
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(Z("trapL"), 0) << "nothing moves during the delay";
    StepSeconds(0.4);
    // DeltaAngle makes 280 and -80 count as the same angle, so the check does not depend on how
    // the Euler angle is wrapped.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Z("trapL"), -80), 0, 0.01f);
    EXPECT_NEAR(Z("trapR"), 80, 0.01f);
    FindAny("Walker")->SetActive(false);
    StepSeconds(1);
    EXPECT_NEAR(Z("trapR"), 80, 0.01f);
}

TEST_F(LeverTest, SpinnerTurnsAtItsSpeed) {
    StepSeconds(0.5);
    // Sixty degrees in half a second is 120 per second, or 2 per frame at 60 frames a second. The
    // tolerance of 0.5 is under one frame's turn, so a single extra or missing frame fails the
    // test.
    EXPECT_NEAR(Z("spun"), 60, 0.5f);
}

}  // namespace
}  // namespace starlock::test
