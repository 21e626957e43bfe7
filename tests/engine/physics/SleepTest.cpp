// Bodies at rest are passed over by the step's sync until something touches them: what game code
// does to a sleeping body (or around it) must still reach the simulation.
#include "PhysicsFixture.hpp"
#include "physics/PhysicsModule.hpp"

namespace engine::test {
namespace {

// A row of three boxes on the ground, a child collider under the first, and a plain holder
// object with a box beneath it.
const char* kRestingRow = R"([
  {"id": "ground", "name": "Ground", "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},
  {"name": "A", "position": [-3, 1], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}],
   "children": [{"name": "Flag", "position": [0, 1.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [0.2, 2]}}]}]},
  {"name": "B", "position": [0, 1], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
  {"name": "Holder", "position": [3, 0], "children": [
    {"name": "C", "position": [0, 1], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}]}
])";

class SleepTest : public PhysicsTest {
protected:
    void Settle() {
        Build(kRestingRow);
        for (int i = 0; i < 200 && !AllAsleep(); ++i) Steps(1);
        ASSERT_TRUE(AllAsleep());
    }
    bool AllAsleep() {
        for (const char* n : {"A", "B", "C"})
            if (!Get<Rigidbody2D>(n)->IsSleeping()) return false;
        return true;
    }
    /// The transform shows where the body is.
    void ExpectInStep(const char* name) {
        Vector2 body = Get<Rigidbody2D>(name)->position();
        Vector3 t = Find(name)->transform()->position();
        EXPECT_NEAR(body.x, t.x, 1e-5f) << name;
        EXPECT_NEAR(body.y, t.y, 1e-5f) << name;
    }
};

TEST_F(SleepTest, WhatGameCodeDoesToASleepingBodyReachesTheSimulation) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"its transform is moved",
         [this] {
             Find("B")->transform()->SetPosition({0, 6, 0});
         },
         [this] {
             EXPECT_LT(Get<Rigidbody2D>("B")->position().y, 6.0f);  // lifted, woken, falling
             EXPECT_GT(Get<Rigidbody2D>("B")->position().y, 2.0f);
             ExpectInStep("B");
         }},
        {"its parent object is moved",
         [this] {
             Find("Holder")->transform()->SetPosition({8, 0, 0});
         },
         [this] {
             EXPECT_NEAR(Get<Rigidbody2D>("C")->position().x, 8.0f, 0.01f);
             ExpectInStep("C");
         }},
        {"it is asked to move",
         [this] {
             Get<Rigidbody2D>("B")->MovePosition({0.5f, 1});
         },
         [this] { EXPECT_NEAR(Get<Rigidbody2D>("B")->position().x, 0.5f, 0.01f); }},
        {"a child collider is moved",
         [this] {
             Find("Flag")->transform()->SetLocalPosition({0, 4, 0});
         },
         [this] {
             EXPECT_TRUE(Get<BoxCollider2D>("Flag")->OverlapPoint({-3, 5}));
             EXPECT_FALSE(Get<BoxCollider2D>("Flag")->OverlapPoint({-3, 2.5f}));
         }},
        {"its layer no longer meets the ground's",
         [this] {
             Physics2D::IgnoreLayerCollision(0, 9);
             Find("B")->SetLayer(9);
             Get<Rigidbody2D>("B")->WakeUp();
         },
         [this] { EXPECT_LT(Get<Rigidbody2D>("B")->position().y, 0.5f); }},  // falls through
        {"a box lands on it",
         [this] {
             GameObject* drop = GameObject::Create("Drop");
             drop->transform()->SetPosition({0, 4, 0});
             drop->AddComponent<Rigidbody2D>()->SetVelocity({0, -30});
             drop->AddComponent<BoxCollider2D>();
         },
         [this] {
             EXPECT_GT(Get<Rigidbody2D>("Drop")->position().y, 1.5f);  // it stopped on B
             ExpectInStep("B");
             ExpectInStep("Drop");
         }},
        {"a setting written into the field, then woken",
         [this] {
             Get<Rigidbody2D>("B")->gravityScale = -1;
             Get<Rigidbody2D>("B")->WakeUp();
         },
         [this] {
             EXPECT_GT(Get<Rigidbody2D>("B")->position().y, 1.5f);  // falls upwards
             ExpectInStep("B");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Settle();
        c.act();
        Steps(20);
        c.check();
        for (const char* n : {"A", "B", "C"}) ExpectInStep(n);
    }
}

TEST_F(SleepTest, APileAtRestThatNobodyHearsIsHeardOnceSomeoneListens) {
    // Nobody listens to the resting row, so its contacts are not walked after each step; a
    // listener added later hears them at once, and what ends is heard too.
    Settle();
    Steps(5);
    std::vector<std::string> heard;
    auto* ear = Find("B")->AddComponent<Recorder>();
    ear->out = &heard;
    Steps(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Stay:B:Ground", "Stay:B:Ground"}));
    heard.clear();
    Find("B")->transform()->SetPosition({0, 6, 0});
    Steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Exit:B:Ground"}));
}

TEST_F(SleepTest, DrawnAtRestAfterFallingAsleep) {
    Build(R"([)" + std::string(kGround) + R"(, {"name": "Box", "position": [0, 3],
      "components": [{"type": "Rigidbody2D", "fields": {"interpolation": 1}}, {"type": "BoxCollider2D"}]}])");
    auto* rb = Get<Rigidbody2D>("Box");
    for (int i = 0; i < 200 && !rb->IsSleeping(); ++i) Steps(1);
    ASSERT_TRUE(rb->IsSleeping());
    Steps(3);
    // Half-way to the next step, an interpolated body at rest is drawn where it rests.
    Time::fixedStepFraction = 0.5f;
    PhysicsModule* m = PhysicsModule::Current();
    Vector3 before = Find("Box")->transform()->position();
    m->ApplyDrawnPoses();
    Vector3 drawn = Find("Box")->transform()->position();
    m->RestorePhysicsPoses();
    EXPECT_EQ(drawn.x, before.x);
    EXPECT_EQ(drawn.y, before.y);
}

}  // namespace
}  // namespace engine::test
