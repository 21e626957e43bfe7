/*
 * Checks how joints treat settings that are not finite, and that the reported reaction force does
 * not depend on the step length. The first test spoils a hinge and a weld, through the setter and
 * then by writing fields and calling Rebuild. The second hangs the same weight at two step lengths
 * and restores the global one at the end.
 */
#include <limits>

#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::test {
namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

// Non-finite joint settings never reach Box2D: through the setter they are ignored with an
// error, written straight into the fields they leave the joint out at its rebuild.
TEST_F(PhysicsTest, NonFiniteJointSettingsAreRejected) {
    Build(
        R"([{"name": "Hinge", "position": [0, 3], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [2, 0.2]}},
               {"type": "HingeJoint2D", "fields": {"useLimits": true, "limits": {"min": -30, "max": 30}}}]},
              {"name": "Weld", "position": [5, 3], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
               {"type": "FixedJoint2D", "fields": {"frequency": 2}}]}])");
    auto* hinge = Get<HingeJoint2D>("Hinge");
    struct Limits {
        float min, max;
    };
    // A bad value refuses the pair as a whole. With {-inf, 30}, for example, min must still read
    // -30 afterwards.
    for (Limits l : {Limits{-kInf, 30}, Limits{-30, kInf}, Limits{kNaN, 30}, Limits{-kInf, kInf}}) {
        Log::Clear();
        hinge->SetLimits({l.min, l.max});
        EXPECT_TRUE(HasErrorContaining("HingeJoint2D on 'Hinge'")) << l.min << " " << l.max;
        EXPECT_EQ(hinge->limits.min, -30.0f);
        EXPECT_EQ(hinge->limits.max, 30.0f);
    }

    struct Case {
        const char* what;
        // Writes a bad value straight into a field, past the setter; the joint notices it at its
        // next Rebuild.
        std::function<void()> spoil;
        Joint2D* joint;
    };
    auto* weld = Get<FixedJoint2D>("Weld");
    const Case cases[] = {
        {"limits.min -inf", [&] { hinge->limits.min = -kInf; }, hinge},
        {"limits.max nan", [&] { hinge->limits.max = kNaN; }, hinge},
        {"maxMotorTorque inf", [&] { hinge->motor.maxMotorTorque = kInf; }, hinge},
        {"dampingRatio inf", [&] { weld->dampingRatio = kInf; }, weld},
    };
    for (const Case& c : cases) {
        // Undoes the previous case. If limits.min were still -inf, the first Rebuild of the next
        // case would fail and the connected check would stop the test.
        hinge->limits = {-30, 30};
        hinge->motor = {};
        weld->dampingRatio = 0;
        c.joint->Rebuild();
        ASSERT_TRUE(c.joint->isConnected()) << c.what;
        // Cleared after the good rebuild, so that the count of one error below belongs to the bad
        // rebuild alone.
        Log::Clear();
        c.spoil();
        c.joint->Rebuild();
        EXPECT_FALSE(c.joint->isConnected()) << c.what;
        EXPECT_EQ(Log::Texts(LogLevel::Error).size(), 1u) << c.what;
        Steps(2);
        EXPECT_TRUE(Find("Hinge")->transform()->position().IsFinite()) << c.what;
        EXPECT_TRUE(Find("Weld")->transform()->position().IsFinite()) << c.what;
    }
}

// The reaction force is the force of the last step, whatever that step's length.
TEST_F(PhysicsTest, ReactionForceFollowsTheStepLength) {
    // The step length is global, so it is saved here and put back after the loop.
    const float saved = Time::fixedDeltaTime;
    for (float dt : {0.02f, 0.01f}) {
        Time::fixedDeltaTime = dt;
        // A name for each step length, so the lookup below cannot pick the bob of the other round.
        const std::string name = "Bob" + std::to_string(static_cast<int>(dt * 1000));
        Build(R"([{"name": ")" + name +
              R"(", "position": [0, 3], "components": [{"type": "Rigidbody2D", "fields": {"mass": 2}},
                   {"type": "CircleCollider2D", "fields": {"radius": 0.2}}, {"type": "HingeJoint2D"}]}])");
        // The expected force is 2 * 9.81 = 19.62 at both lengths. The impulse per step differs,
        // about 0.39 at 0.02 s and 0.20 at 0.01 s, so it must be divided by the length of the step
        // that made it.
        Steps(20);
        // Hanging still from its pin: the pin holds the weight, m * g.
        EXPECT_NEAR(Get<HingeJoint2D>(name)->reactionForce().y, 2 * 9.81f, 0.05f) << dt;
        Destroy(Find(name));
        Steps(1);
    }
    Time::fixedDeltaTime = saved;
}

}  // namespace engine::test
