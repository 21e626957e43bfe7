/*
 * Checks how Rigidbody2D bodies and their colliders answer to constraints, drag, forces, kinematic
 * motion, scale and moves made through the transform. The tests build a small scene from inline
 * JSON, change it by code, run it in fixed steps of 0.02 s and compare body, transform and
 * collider readings with values worked out by hand. A force is added again before each step
 * wherever a lasting push is wanted. The last two tests replace the engine itself, to compare two
 * runs bit for bit and to use components without a physics module.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "PhysicsFixture.hpp"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, FreezePositionYHoldsUnderGravityAndForce) {
    Build(R"([{"name": "Held", "position": [1, 5],
      "components": [{"type": "Rigidbody2D", "fields": {"constraints": 2}}, {"type": "BoxCollider2D"}]}])");
    auto* rb = Get<Rigidbody2D>("Held");
    for (int i = 0; i < 60; ++i) {
        // The lift of 50 outweighs gravity on a body of mass 1, so a constraint that leaked would
        // show as a climb, not just a fall.
        rb->AddForce({3, 50});
        Steps(1);
    }
    EXPECT_EQ(Find("Held")->transform()->position().y, 5.0f);  // exactly: no drift
    EXPECT_EQ(rb->velocity().y, 0.0f);
    // Undamped, 3 u/s^2 over 60 steps (1.2 s) would carry it about 2.2 units from x = 1, so this
    // is a loose lower bound.
    EXPECT_GT(Find("Held")->transform()->position().x, 1.5f);  // x is free
    // Freeze X too, and rotation.
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    // The body still has sideways speed from the first loop when it is frozen, so holding this x
    // also shows that freezing stops motion already under way.
    float x = Find("Held")->transform()->position().x;
    rb->AddTorque(100);
    for (int i = 0; i < 30; ++i) {
        rb->AddForce({-40, -40});
        Steps(1);
    }
    EXPECT_EQ(Find("Held")->transform()->position().x, x);
    EXPECT_EQ(Find("Held")->transform()->position().y, 5.0f);
    EXPECT_EQ(rb->rotation(), 0.0f);
}

TEST_F(PhysicsTest, FreezeYOnTheGroundWithAPush) {
    Build(R"([)" + std::string(kGround) + R"(, {"name": "P", "position": [0, 1.5],
      "components": [{"type": "Rigidbody2D", "fields": {"constraints": 6}}, {"type": "BoxCollider2D"}]}])");
    // The ground's top is at 0.5 and the box's underside at 1.0, so only the constraint holds the
    // box up against the push of 500.
    auto* rb = Get<Rigidbody2D>("P");
    for (int i = 0; i < 60; ++i) {
        rb->AddForce({0, -500});
        Steps(1);
    }
    EXPECT_EQ(Find("P")->transform()->position().y, 1.5f);
}

// verticalDrag takes the damping off one axis: the run is damped by drag as before, the fall is
// damped by verticalDrag alone (0: a free fall under gravity and the forces given).
TEST_F(PhysicsTest, VerticalDragDampsOnlyTheVerticalSpeed) {
    struct Case {
        const char* what;
        float verticalDrag;
        float vy;  // expected vertical speed after one second of falling while pushed sideways
    };
    const float g = 9.81f;
    // The push of 2 adds to gravity: damped, the fall settles at 11.81 / 15 = 0.787 u/s; undamped,
    // it reaches 11.81 u/s after one second. A negative verticalDrag means that drag applies to
    // the vertical axis too.
    const Case cases[] = {
        {"-1: drag on both axes", -1, -(g + 2) / 15},  // terminal speed: (g + push) / drag
        {"0: a free fall", 0, -(g + 2)},
        {"same as drag", 15, -(g + 2) / 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case; otherwise the bodies named "B" of earlier cases would
        // still be in the world when Get looks one up by name.
        TearDown();
        SetUp();
        Build(
            R"([{"name": "B", "components": [{"type": "Rigidbody2D", "fields": {"drag": 15, "verticalDrag": )" +
            std::to_string(c.verticalDrag) + R"(, "constraints": 4}}, {"type": "CircleCollider2D"}]}])");
        auto* rb = Get<Rigidbody2D>("B");
        // 50 steps make one second, which is ample for a drag of 15 to reach terminal speed.
        for (int i = 0; i < 50; ++i) {
            rb->AddForce({3, -2});  // mass 1: 3 and 2 u/s^2
            Steps(1);
        }
        EXPECT_NEAR(rb->velocity().x, 3.0f / 15, 1e-3f) << "the run's terminal speed is unchanged";
        EXPECT_NEAR(rb->velocity().y, c.vy, 0.02f * std::abs(c.vy));
    }
}

TEST_F(PhysicsTest, RelativeForceUsesBodyAxes) {
    Build(
        R"([{"name": "R", "rotation": 90, "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0, "constraints": 4}}, {"type": "CircleCollider2D"}]}])");
    auto* rb = Get<Rigidbody2D>("R");
    // The body is turned by 90 degrees, so its own x axis points along world +y; one step at 10
    // u/s^2 gives about 0.2 u/s upwards.
    rb->AddRelativeForce({10, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_GT(rb->velocity().y, 0.1f);
}

TEST_F(PhysicsTest, MovingTransformMovesBodyForEveryType) {
    Build(R"([
      {"name": "D", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "BoxCollider2D"}]},
      {"name": "K", "position": [5, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}}, {"type": "BoxCollider2D"}]},
      {"name": "S", "position": [10, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 2}}, {"type": "BoxCollider2D"}]},
      {"name": "Parent", "position": [20, 0], "children": [{"name": "C", "components": [{"type": "BoxCollider2D"}]}]}
    ])");
    // Stepping before the moves makes this a test of moving bodies that are already simulated, not
    // of their starting poses.
    Steps(1);
    Find("D")->transform()->SetPosition({0, 7, 0});
    Find("K")->transform()->SetPosition({5, 7, 0});
    Find("S")->transform()->SetPosition({10, 7, 0});
    // "C" has a collider but no Rigidbody2D, and only its parent moves, so its shape has to follow
    // through the hierarchy.
    Find("Parent")->transform()->SetPosition({20, 7, 0});
    Steps(1);
    EXPECT_NEAR(Get<Rigidbody2D>("D")->position().y, 7.0f, 1e-5f);
    EXPECT_NEAR(Get<Rigidbody2D>("K")->position().y, 7.0f, 1e-5f);
    EXPECT_NEAR(Get<Rigidbody2D>("S")->position().y, 7.0f, 1e-5f);
    EXPECT_TRUE(Get<BoxCollider2D>("C")->OverlapPoint({20, 7}));
    // The old place must be empty as well: a shape left behind would still answer here.
    EXPECT_FALSE(Get<BoxCollider2D>("C")->OverlapPoint({20, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({10, 7}), Get<BoxCollider2D>("S"));
}

TEST_F(PhysicsTest, ReparentedUnderMovingKinematicPlatformFollowsIt) {
    Build(R"([
      {"name": "Platform", "position": [0, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}},
                                                           {"type": "BoxCollider2D", "fields": {"size": [6, 0.5]}}]},
      {"name": "Rider", "position": [0, 0.76], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}
    ])");
    // Lets the rider drop the last 0.01 and come to rest: half heights of 0.25 and 0.5 put its
    // centre at 0.75.
    Steps(20);
    Transform* platform = Find("Platform")->transform();
    Transform* rider = Find("Rider")->transform();
    rider->SetParent(platform);  // what a SetParent platform does on contact
    float x0 = rider->position().x;
    // Moved by code (tweens, movers): the rider goes with it exactly, in both axes.
    for (int i = 0; i < 50; ++i) {
        // 50 moves add up to 2.0 across and 0.5 up, which is where the expected positions below
        // come from.
        platform->Translate({0.04f, 0.01f, 0});
        Steps(1);
    }
    EXPECT_NEAR(platform->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Get<Rigidbody2D>("Platform")->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rider->position().x - x0, 2.0f, 0.01f);
    EXPECT_NEAR(rider->position().y, 0.75f + 0.5f, 0.03f);
    // Its parent's parent moving (an elevator moving the platform's parent) carries it too.
    GameObject* holder = GameObject::Create("Holder");
    platform->SetParent(holder->transform());
    for (int i = 0; i < 25; ++i) {
        // 25 moves of -0.04 take back one unit, so the rider ends at 2 - 1 = 1 from where it
        // began.
        holder->transform()->Translate({-0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(rider->position().x - x0, 1.0f, 0.01f);
    // Detached, it stays where it is while the platform goes on.
    rider->SetParent(nullptr);
    float x1 = rider->position().x;
    for (int i = 0; i < 10; ++i) {
        // Ten moves make 2 units. The platform is 6 wide, so it is still under the rider at the
        // end and the two stay in touch, yet the contact must not drag the rider along.
        platform->Translate({0.2f, 0, 0});
        Steps(1);
    }
    EXPECT_LT(std::fabs(rider->position().x - x1), 0.05f);
}

TEST_F(PhysicsTest, KinematicPlatformWithVelocityCarriesByFriction) {
    Build(R"([
      {"name": "Platform", "position": [0, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}},
                                                           {"type": "BoxCollider2D", "fields": {"size": [20, 0.5]}}]},
      {"name": "Rider", "position": [0, 0.76], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}
    ])");
    Steps(20);
    Find("Rider")->transform()->SetParent(Find("Platform")->transform());
    // Here the platform moves by its velocity instead of by Translate, so the rider gains speed
    // through friction although it is also a child of the platform.
    Get<Rigidbody2D>("Platform")->SetVelocity({1, 0});
    Steps(100);
    EXPECT_NEAR(Get<Rigidbody2D>("Rider")->velocity().x, 1.0f, 0.01f);
    EXPECT_NEAR(Find("Platform")->transform()->position().x, 2.0f, 1e-3f);
    // The platform covers 2.0 units in 100 steps; the rider may lag by up to 0.3 because it slips
    // until friction has brought it up to speed.
    EXPECT_GT(Find("Rider")->transform()->position().x, 1.7f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushes) {
    Build(R"([
      {"name": "Pusher", "position": [0, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}}, {"type": "BoxCollider2D"}]},
      {"name": "Crate", "position": [1.2, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "BoxCollider2D"}]}
    ])");
    auto* p = Get<Rigidbody2D>("Pusher");
    for (int i = 1; i <= 50; ++i) {
        // The target is an absolute position, not an offset, so it has to advance with i; the last
        // one is 50 * 0.04 = 2.0.
        p->MovePosition({i * 0.04f, 0});
        Steps(1);
    }
    EXPECT_NEAR(p->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Find("Pusher")->transform()->position().x, 2.0f, 1e-4f);
    // With the pusher at 2.0 its face is at 2.5, which puts the centre of the unit crate near 3.0;
    // the 0.1 allows for slight overlap in the contact.
    EXPECT_GT(Find("Crate")->transform()->position().x, 2.9f);
}

TEST_F(PhysicsTest, SettingsAtRunTime) {
    Build(
        R"([{"name": "B", "position": [0, 10], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0, "mass": 2}}, {"type": "BoxCollider2D"}]}])");
    auto* rb = Get<Rigidbody2D>("B");
    Steps(10);
    EXPECT_FLOAT_EQ(Find("B")->transform()->position().y, 10.0f);
    EXPECT_NEAR(rb->massValue(), 2.0f, 1e-5f);
    rb->gravityScale = 1;  // a direct write is picked up before the next step
    Steps(10);
    // Ten steps of free fall cover about 0.2 units, so 9.9 is passed with room to spare.
    EXPECT_LT(Find("B")->transform()->position().y, 9.9f);
    rb->SetIsKinematic(true);
    // A kinematic body ignores gravity but goes on moving at its velocity, so the speed gained in
    // the fall has to be cleared before checking that it stands still.
    rb->SetVelocity({0, 0});
    float y = Find("B")->transform()->position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(Find("B")->transform()->position().y, y);
    // Angular velocity is in degrees per second: 90 for 50 steps (one second) gives a quarter
    // turn.
    rb->SetAngularVelocity(90);
    Steps(50);
    EXPECT_NEAR(rb->rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(Find("B")->transform()->rotation().EulerZDegrees(), 90.0f, 0.01f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    rb->SetAngularVelocity(0);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsTest, ScaledShapes) {
    Build(
        R"([{"name": "S", "scale": [2, 3], "components": [{"type": "BoxCollider2D", "fields": {"offset": [0.5, 0]}}]},
              {"name": "C", "position": [10, 0], "scale": [1, 4], "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.5}}]}])");
    // Scale applies to the offset as well as the size: the centre is at 0.5 * 2 = 1 and the half
    // width is 1, so the box spans 0 to 2.
    Bounds2D b = Get<BoxCollider2D>("S")->bounds();
    EXPECT_NEAR(b.min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(b.max.x, 2.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 3.0f, 1e-3f);
    // A circle stays round under uneven scale and takes the larger axis: radius 0.5 * 4 = 2, so 4
    // across.
    EXPECT_NEAR(Get<CircleCollider2D>("C")->bounds().size().x, 4.0f, 1e-3f);
    Find("S")->transform()->SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_NEAR(Get<BoxCollider2D>("S")->bounds().size().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, SameInputsGiveBitIdenticalResults) {
    // Each run starts from a new engine, and the old one is destroyed before the next is made so
    // that the two never overlap. The module must be added again because SetUp is not run here.
    auto run = [&]() {
        engine.reset();
        engine = std::make_unique<Engine>();
        AddPhysicsModule(*engine);
        std::string objs = "[" + std::string(kGround);
        // Columns are 0.7 apart, less than a box's width, and each box is turned 7 degrees more
        // than the one before, so the boxes knock into each other and the solver has real contacts
        // to repeat. Box 7, for example, starts at (1.4, 9.7), turned by 49 degrees.
        for (int i = 0; i < 20; ++i)
            objs += R"(, {"name": "B)" + std::to_string(i) + R"(", "position": [)" +
                    std::to_string((i % 5) * 0.7f) + ", " + std::to_string(2 + i * 1.1f) +
                    R"(], "rotation": )" + std::to_string(i * 7) +
                    R"(, "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})";
        objs += "]";
        Build(objs);
        Steps(200);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            Vector3 p = Find("B" + std::to_string(i))->transform()->position();
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    };
    auto a = run();
    auto b = run();
    // Must hold before the memcmp, which reads a.size() floats from both buffers.
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

TEST_F(PhysicsTest, ComponentsOutliveTheModuleSafely) {
    Build(
        R"([{"name": "B", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "HingeJoint2D"}]}])");
    Steps(2);
    GameObject* go = Find("B");
    // Destroying the engine frees the objects with the module still there; a free-standing
    // component added without a module is harmless too.
    engine.reset();
    // This engine gets no physics module, so the calls below have nothing to simulate them.
    engine = std::make_unique<Engine>();
    GameObject* loose = GameObject::Create("Loose");
    auto* rb = loose->AddComponent<Rigidbody2D>();
    loose->AddComponent<BoxCollider2D>();
    rb->AddForce({1, 1});
    rb->SetVelocity({1, 0});
    // The velocity set last is read back exactly, with no trace of the force added before it.
    EXPECT_EQ(rb->velocity().x, 1.0f);
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).collider, nullptr);
    Steps(2);
    (void)go;
}

}  // namespace
}  // namespace engine::test
