// The following camera, the follow window, the key and its passage, the squeeze and the plank
// held by breakable joints, on the fixture scene tests/Camera.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/FixedJoint2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "level/CameraController.hpp"
#include "level/EventOpenDoorKey.hpp"
#include "level/Platform.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Drives the level's physics-side behaviours on a prepared scene by placing objects by hand and
// advancing the loop until the result shows. SetUp loads the scene and runs one step before a test
// touches it. Put moves an object without leaving it any old speed, and T and P read it back by
// name. Camera tests look at positions after a move, while the trigger and joint tests look at
// static flags, health or joint state after a contact. Names must exist in the scene, because T
// dereferences what FindAny returns.
class CameraAndTriggersTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Camera.json");
        Step();
    }
    static engine::Transform* T(const std::string& name) { return FindAny(name)->transform(); }
    static engine::Vector3 P(const std::string& name) { return T(name)->position(); }
    static void Put(const std::string& name, engine::Vector3 at) {
        T(name)->SetPosition(at);
        // A body that had been falling would carry its old speed to the new place and could leave
        // the spot before the contact is tested. Objects without a Rigidbody2D are just moved.
        if (auto* body = FindAny(name)->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
    }
};

TEST_F(CameraAndTriggersTest, FollowingCameraNeverShowsOutsideTheLevel) {
    // The left wall sits at x -20, so the camera's centre stays at -10 or right of it.
    const float z = P("Main Camera").z;
    // The extremes are collected over the whole tour, so a single step outside the bounds would
    // show in the exact checks at the end. Those checks also prove that both limits were really
    // reached.
    float leftmost = 1e9f, rightmost = -1e9f;
    // The targets -40 and 60 lie beyond both limits, 15 lies inside them, and 0 brings the camera
    // back from the right end.
    for (float x : {-40.0f, 15.0f, 60.0f, 0.0f}) {
        Put("Player", {x, 3, 0});
        for (int i = 0; i < 60; ++i) {
            Step();
            leftmost = std::min(leftmost, P("Main Camera").x);
            rightmost = std::max(rightmost, P("Main Camera").x);
            ASSERT_GE(P("Main Camera").y, -1 - 1e-4f);
            ASSERT_LE(P("Main Camera").y, 2 + 1e-4f);
        }
        if (x == 15.0f) {
            EXPECT_NEAR(P("Main Camera").x, 15, 0.05f) << "it settles on the player inside the bounds";
        }
    }
    EXPECT_FLOAT_EQ(leftmost, -10);
    EXPECT_FLOAT_EQ(rightmost, 30.4f);
    EXPECT_FLOAT_EQ(P("Main Camera").z, z) << "z never changes";
}

TEST_F(CameraAndTriggersTest, FollowWindowMovesRigidlyOutsideAndEasesInside) {
    Put("dummy", {3, 0, 0});
    // This step makes x 3 the player's known previous position. Without it the next measured move
    // would include the jump to 3 and not just the 0.25 tested below.
    Step();
    Put("FollowCamera", {0, 0, -10});  // 3 units left of the player, window 2: outside
    const float before = P("FollowCamera").x;
    Put("dummy", {3.25f, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(P("FollowCamera").x - before, 0.25f)
        << "outside the window it moves with the player's last move";
    Put("FollowCamera", {0, 0, -10});
    Put("dummy", {1.5f, 0, 0});
    // The player went from 3.25 to 1.5, a move of -1.75. Copying that move would put the camera at
    // a negative x, whereas easing takes it from 0 a small way towards 1.5, hence the bounds 0 and
    // 0.5.
    Step();  // the last move is large, but the player is inside the window: it eases
    const float eased = P("FollowCamera").x;
    EXPECT_GT(eased, 0);
    EXPECT_LT(eased, 0.5f);
    Put("dummy", {1.5f, -8, 0});
    StepSeconds(2);
    EXPECT_FLOAT_EQ(P("FollowCamera").y, -1) << "never below yMin";
}

TEST_F(CameraAndTriggersTest, KeyOpensItsPassageOnce) {
    Put("Player", {12, -3.7f, 0});  // the passage before the key: nothing
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(P("gateA").y, -3);
    Put("Player", {5, -3.7f, 0});
    StepSeconds(0.3);
    EXPECT_TRUE(EventOpenDoorKey::isCollectedKey);
    // The pickup flag is set on contact, but the key's flight and shrinking take longer, so its
    // scale is read only after this wait.
    StepSeconds(3);
    EXPECT_NEAR(T("Key")->localScale().x, 0, 1e-4) << "the key flew off and shrank away";
    Put("Player", {12, -3.7f, 0});
    StepSeconds(1);
    EXPECT_NEAR(P("gateA").y, 0, 1e-4);
    EXPECT_NEAR(P("gateB").y, 1, 1e-4);
    EXPECT_FALSE(EventOpenDoorKey::isCollectedKey) << "the key is used up";
    // The gate is lowered again by hand, since a second opening could not be seen on a gate that
    // is already up. The player also leaves for x 0 first, so that the return counts as a new
    // entry.
    Put("gateA", {14, -3, 0});
    Put("Player", {0, -3.7f, 0});
    StepSeconds(0.5);
    Put("Player", {12, -3.7f, 0});
    StepSeconds(1);
    EXPECT_FLOAT_EQ(P("gateA").y, -3) << "a second visit opens nothing";
}

// Take the key, die before the passage and play the level again: the key lies in its place once
// more, and the passage stays shut until it is taken again.
TEST_F(CameraAndTriggersTest, ARestartedLevelStartsWithoutTheKeyTakenBefore) {
    Put("Player", {5, -3.7f, 0});
    StepSeconds(0.3);
    ASSERT_TRUE(EventOpenDoorKey::isCollectedKey);
    Load("scenes/tests/Camera.json");  // the level starts again
    Step();
    Put("Player", {12, -3.7f, 0});
    StepSeconds(1);
    EXPECT_FLOAT_EQ(P("gateA").y, -3) << "the passage opened with a key from the last attempt";
    EXPECT_FALSE(EventOpenDoorKey::isCollectedKey);
}

TEST_F(CameraAndTriggersTest, TwoSolidEnemyCollidersSqueezeThePlayerEveryStepOneDoesNot) {
    auto* squeeze = Find<PlayerController>()->gameObject();
    ASSERT_NE(squeeze, nullptr);
    HealthManager* health = Find<HealthManager>();
    const int full = health->currentHealth;
    Put("Player", {20, -3.7f, 0});
    FindAny("CrusherA")->SetActive(true);
    StepSeconds(0.3);
    EXPECT_EQ(health->currentHealth, full) << "one enemy is no squeeze";
    FindAny("CrusherB")->SetActive(true);
    // A single step is enough here: the damage and the knock-back must come as soon as the second
    // collider touches, while 0.3 s with one collider cost nothing.
    Step();
    EXPECT_LT(health->currentHealth, full);
    EXPECT_GT(Player()->knockbackCounter, 0);
}

TEST_F(CameraAndTriggersTest, ContactsBreakTheJointsOneAtATimeAndResetMendsThem) {
    auto* plank = FindAny("Plank")->GetComponent<Platform>();
    FindAny("Pebble")->SetActive(true);
    StepSeconds(0.5);
    int broken = 0;
    for (const auto& info : plank->breakablePartsInfo) broken += info.isBroken;
    EXPECT_EQ(broken, 1) << "the first contact breaks one joint";
    // Twenty calls are far more than the joints need, so the result does not depend on the random
    // order. The count must stop at 2, and the surplus calls must do no harm.
    for (int i = 0; i < 20; ++i) plank->BreakRandomJoint();
    broken = 0;
    for (const auto& info : plank->breakablePartsInfo) broken += info.isBroken;
    EXPECT_EQ(broken, 2);
    plank->ResetJoints();
    for (const auto& info : plank->breakablePartsInfo) EXPECT_FALSE(info.isBroken);
    // The flag in breakablePartsInfo is only bookkeeping. The joint component itself has to be
    // enabled again as well, or the plank would count as mended and still hang loose.
    EXPECT_TRUE(FindAny("PinL")->GetComponent<engine::FixedJoint2D>()->enabled());
}

}  // namespace
}  // namespace starlock::test
