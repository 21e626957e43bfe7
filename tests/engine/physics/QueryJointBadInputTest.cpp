/*
 * Covers ray and overlap queries, joints, the reporting of bad input and debug drawing. The query
 * tests ask about a scene straight after it is built, while the joint tests step it and compare
 * positions with simple geometry. The bad input tests tell two stages apart: some mistakes fail
 * the load itself, others load and are then logged as errors that name the component and its
 * object. Shapes that are refused stay out of the simulation, and the world must go on stepping
 * with them present.
 */
#include "PhysicsFixture.hpp"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, RaycastFirstHitWithPointNormalDistance) {
    Build(R"([)" + std::string(kGround) + R"(,
      {"name": "High", "position": [0, 5], "layer": 3, "components": [{"type": "BoxCollider2D"}]}])");
    // From y = 10 the ray meets the top of High at 5.5 after 4.5 units. The ground's top is at
    // 0.5, which gives 9.5 once High is masked out.
    RaycastHit2D h = Physics2D::Raycast({0, 10}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->gameObject()->name, "High");
    EXPECT_NEAR(h.point.y, 5.5f, 1e-4f);
    EXPECT_NEAR(h.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(h.distance, 4.5f, 1e-4f);
    EXPECT_EQ(h.transform, Find("High")->transform());
    // Mask out layer 3: the ground is next.
    LayerMask noHigh{~(1u << 3)};
    h = Physics2D::Raycast({0, 10}, {0, -1}, INFINITY, noHigh);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->gameObject()->name, "Ground");
    EXPECT_NEAR(h.distance, 9.5f, 1e-4f);
    // The first surface is 4.5 away, so a ray of length 4 ends short of it.
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}, 4.0f));
    // The fraction is the distance over the ray's length: 4.5 / 5 = 0.9.
    EXPECT_NEAR(Physics2D::Raycast({0, 10}, {0, -1}, 5.0f).fraction, 0.9f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({0, 10}, {0, -1}).size(), 2u);
}

// The ray starts at the centre of a box. With the setting on, that box is the hit, at distance 0
// and with a normal pointing back against the ray. With it off, the box is passed over and the
// circle below is found at 5 - 0.5 = 4.5.
TEST_F(PhysicsTest, RayStartingInsideAColliderInBothSettings) {
    Build(R"([{"name": "Inside", "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}}]},
              {"name": "Beyond", "position": [0, -5], "components": [{"type": "CircleCollider2D"}]}])");
    Physics2D::queriesStartInColliders = true;
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->gameObject()->name, "Inside");
    EXPECT_EQ(h.distance, 0.0f);
    EXPECT_EQ(h.fraction, 0.0f);
    EXPECT_NEAR(h.normal.y, 1.0f, 1e-6f);
    Physics2D::queriesStartInColliders = false;
    h = Physics2D::Raycast({0, 0}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->gameObject()->name, "Beyond");
    EXPECT_NEAR(h.distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsTest, QueriesAndTriggers) {
    Build(R"([{"name": "Zone", "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}]}])");
    EXPECT_TRUE(Physics2D::Raycast({0, 5}, {0, -1}));
    EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    // The same two queries are asked again with just this flag changed, so the trigger itself
    // explains the difference.
    Physics2D::queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
}

TEST_F(PhysicsTest, OverlapCircleWithMasks) {
    Build(R"([{"name": "A", "layer": 1, "position": [0, 0], "components": [{"type": "CircleCollider2D"}]},
              {"name": "B", "layer": 2, "position": [1.2, 0], "components": [{"type": "BoxCollider2D"}]},
              {"name": "Far", "layer": 1, "position": [10, 0], "components": [{"type": "BoxCollider2D"}]}])");
    // A ends at x = 0.5 and B begins at 0.7. The query circle covers 0.4 to 0.8 and so touches
    // both, though its centre is in neither.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.6f, 0}, 0.2f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({0.6f, 0}, 0.2f, LayerMask{1u << 2}), Get<BoxCollider2D>("B"));
    EXPECT_EQ(Physics2D::OverlapCircle({0.6f, 0}, 0.2f, LayerMask{1u << 1}), Get<CircleCollider2D>("A"));
    EXPECT_EQ(Physics2D::OverlapCircle({0.6f, 0}, 0.2f, LayerMask{1u << 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({5, 5}, 1.0f), nullptr);
    // This circle covers x from -1 to 11 and reaches all three objects; the mask leaves out B on
    // layer 2, so A and Far remain.
    auto all = Physics2D::OverlapCircleAll({5, 0}, 6.0f, LayerMask{1u << 1});
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(PhysicsTest, HingeMotorTurnsAndLimitsHold) {
    Build(
        R"([{"name": "Wheel", "position": [0, 3], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [2, 0.2]}},
               {"type": "HingeJoint2D", "fields": {"useMotor": true, "motor": {"motorSpeed": 90, "maxMotorTorque": 1000}}}]},
              {"name": "Lever", "position": [5, 3], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [2, 0.2]}},
               {"type": "HingeJoint2D", "fields": {"anchor": [-1, 0], "useLimits": true, "limits": {"min": -30, "max": 30}}}]}])");
    // At 90 degrees per second, 50 steps make 90 degrees when a step is 0.02 s. Another default
    // step length would need another count here.
    Steps(50);
    EXPECT_NEAR(Get<Rigidbody2D>("Wheel")->rotation(), 90.0f, 3.0f);
    EXPECT_NEAR(Find("Wheel")->transform()->position().y, 3.0f, 0.01f);
    // The lever is held at its left end, so its weight turns it clockwise, which is the negative
    // direction, until it lies on the lower limit.
    EXPECT_NEAR(Get<HingeJoint2D>("Lever")->jointAngle(), -30.0f, 1.5f);
    // The hinge has no connected body, so this anchor is in world space: the lever's x of 5 plus
    // the local anchor of -1 gives 4.
    EXPECT_NEAR(Get<HingeJoint2D>("Lever")->connectedAnchor.x, 4.0f, 1e-4f);
    // Disabling removes the constraint, enabling restores it.
    Get<HingeJoint2D>("Wheel")->SetEnabled(false);
    EXPECT_FALSE(Get<HingeJoint2D>("Wheel")->isConnected());
    // 25 steps of free fall are about 0.5 s, or 1.2 units, which takes the wheel from 3 to about
    // 1.8. A hinge still at work would have kept it at 3.
    Steps(25);
    EXPECT_LT(Find("Wheel")->transform()->position().y, 2.0f);
    Get<HingeJoint2D>("Wheel")->SetEnabled(true);
    EXPECT_TRUE(Get<HingeJoint2D>("Wheel")->isConnected());
}

// The anchor is static and carries three joints. Bob swings on a rod of fixed length, Rope may
// come closer but not go further away, and Welded must keep its place 1 unit below.
TEST_F(PhysicsTest, DistanceAndFixedJointsBetweenBodies) {
    Build(
        R"([{"id": "anchor", "name": "Anchor", "position": [0, 5], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 2}}]},
              {"name": "Bob", "position": [2, 5], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.2}},
               {"type": "DistanceJoint2D", "fields": {"connectedBody": "#anchor"}}]},
              {"name": "Rope", "position": [6, 5], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.2}},
               {"type": "DistanceJoint2D", "fields": {"connectedBody": "#anchor", "maxDistanceOnly": true}}]},
              {"name": "Welded", "position": [0, 4], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}},
               {"type": "FixedJoint2D", "fields": {"connectedBody": "#anchor"}}]}])");
    // The scene gives no distance, so the joint takes it from the starting positions: Bob is 2
    // units to the side of the anchor.
    EXPECT_NEAR(Get<DistanceJoint2D>("Bob")->distance, 2.0f, 1e-4f);
    float lowest = 5;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        Vector2 bob = Find("Bob")->transform()->position();
        // Checked after every step, because a rod that stretches in mid-swing could be back at its
        // length by the end.
        EXPECT_NEAR(Vector2::Distance(bob, {0, 5}), 2.0f, 0.03f);
        lowest = std::min(lowest, bob.y);
    }
    // The bottom of the swing is 5 - 2 = 3. Getting below 3.1 shows that Bob really swung and did
    // not hang still beside the anchor.
    EXPECT_LT(lowest, 3.1f);
    EXPECT_LE(Vector2::Distance(Find("Rope")->transform()->position(), {0, 5}), 6.05f);
    EXPECT_NEAR(Find("Welded")->transform()->position().y, 4.0f, 0.02f);
}

// ---------------------------------------------------------------------------------------------
// Bad input: a clear error naming the object, never a Box2D assertion.

TEST_F(PhysicsTest, BadSizesAreReported) {
    Build(R"([{"name": "Flat", "components": [{"type": "BoxCollider2D", "fields": {"size": [0, 1]}}]},
              {"name": "Neg", "components": [{"type": "CircleCollider2D", "fields": {"radius": -1}}]},
              {"name": "Squashed", "scale": [1, 0], "components": [{"type": "BoxCollider2D"}]},
              {"name": "Tiny", "components": [{"type": "BoxCollider2D", "fields": {"size": [0.001, 0.001]}}]},
              {"name": "Heavy", "components": [{"type": "Rigidbody2D", "fields": {"mass": -3, "drag": -1}}, {"type": "BoxCollider2D"}]},
              {"name": "BadEnum", "components": [{"type": "Rigidbody2D", "fields": {"constraints": 64}}]}])");
    // The loader refuses an unknown body type by name; a body type set by code is checked here.
    Get<Rigidbody2D>("BadEnum")->bodyType = static_cast<RigidbodyType2D>(7);
    // The body type above was written straight into the field, so a step is needed before its
    // error can be expected.
    Steps(1);
    EXPECT_TRUE(HasErrorContaining("BoxCollider2D on 'Flat': size must be"));
    EXPECT_TRUE(HasErrorContaining("CircleCollider2D on 'Neg': radius must be"));
    // A zero scale is what a shrink tween ends on: a passing state, said once as information.
    bool squashedTold = false;
    // The message is looked for at the information level, and the loop after it makes sure that
    // the same collider is not also named in a warning.
    for (const auto& w : Log::Texts(LogLevel::Info))
        squashedTold = squashedTold || w.find("BoxCollider2D on 'Squashed'") != std::string::npos;
    EXPECT_TRUE(squashedTold);
    for (const auto& w : Log::Texts(LogLevel::Warning))
        EXPECT_EQ(w.find("BoxCollider2D on 'Squashed'"), std::string::npos) << w;
    EXPECT_TRUE(HasErrorContaining("BoxCollider2D on 'Tiny'"));
    EXPECT_TRUE(HasErrorContaining("Rigidbody2D on 'Heavy': mass must be"));
    EXPECT_TRUE(HasErrorContaining("Rigidbody2D on 'Heavy': drag must be"));
    EXPECT_TRUE(HasErrorContaining("Rigidbody2D on 'BadEnum': bodyType"));
    EXPECT_TRUE(HasErrorContaining("Rigidbody2D on 'BadEnum': constraints"));
    // A refused collider still exists as a component but takes no part in the simulation.
    EXPECT_FALSE(Get<BoxCollider2D>("Flat")->isSimulated());
    // The scene asks for a mass of -3; the body runs with 1 instead, so it still has a usable
    // mass.
    EXPECT_NEAR(Get<Rigidbody2D>("Heavy")->massValue(), 1.0f, 1e-5f);
    // The count is taken after the first reports, so the steps below would show a message that is
    // repeated.
    size_t errors = Log::Texts(LogLevel::Error).size();
    Steps(5);  // reported once, not every step
    EXPECT_EQ(Log::Texts(LogLevel::Error).size(), errors);
    // Through the API.
    Get<CircleCollider2D>("Neg")->SetRadius(NAN);
    Get<BoxCollider2D>("Flat")->SetSize({INFINITY, 1});
    Get<Rigidbody2D>("Heavy")->SetVelocity({NAN, 0});
    Get<Rigidbody2D>("Heavy")->AddForce({0, INFINITY});
    Get<Rigidbody2D>("Heavy")->SetGravityScale(NAN);
    Steps(2);
    // Five bad calls were made above, and more than errors + 4 means at least five new messages,
    // enough for one per call.
    EXPECT_GT(Log::Texts(LogLevel::Error).size(), errors + 4);
    // Heavy was given a NaN velocity, an infinite force and a NaN gravity scale. Had one of them
    // reached the body, its position would no longer be finite.
    EXPECT_TRUE(std::isfinite(Find("Heavy")->transform()->position().y));
}

// JSON has no literal for NaN, so the scene holds it as a string. That must already fail the load,
// before a collider is built from it.
TEST_F(PhysicsTest, NonFiniteSceneValuesAreLoadErrors) {
    Json scene = Json::parse(
        R"({"name": "x", "objects": [{"name": "N", "components": [{"type": "BoxCollider2D", "fields": {"size": [1, "nan"]}}]}]})");
    LoadResult r = SceneLoader::BuildScene(scene, "inline");
    EXPECT_FALSE(r.ok());
}

// Convex10 has ten corners, more than the eight Box2D takes in one polygon, and LShape is concave,
// so both need several pieces. Bowtie crosses itself, Line has no area, Two and Edge1 have too few
// points, and EdgeRepeat has the same point twice in a row.
TEST_F(PhysicsTest, PolygonsAreSplitOrRejected) {
    Build(R"([
      {"name": "Convex10", "components": [{"type": "PolygonCollider2D", "fields": {"points":
         [[1,0],[0.81,0.59],[0.31,0.95],[-0.31,0.95],[-0.81,0.59],[-1,0],[-0.81,-0.59],[-0.31,-0.95],[0.31,-0.95],[0.81,-0.59]]}}]},
      {"name": "LShape", "position": [5, 0], "components": [{"type": "PolygonCollider2D", "fields": {"points":
         [[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]]}}]},
      {"name": "Bowtie", "position": [10, 0], "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0,0],[1,1],[1,0],[0,1]]}}]},
      {"name": "Line", "position": [15, 0], "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0,0],[1,1],[2,2]]}}]},
      {"name": "Two", "position": [20, 0], "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0,0],[1,1]]}}]},
      {"name": "Edge1", "position": [25, 0], "components": [{"type": "EdgeCollider2D", "fields": {"points": [[0,0]]}}]},
      {"name": "EdgeRepeat", "position": [30, 0], "components": [{"type": "EdgeCollider2D", "fields": {"points": [[0,0],[0,0],[1,0]]}}]}
    ])");
    auto* c10 = Get<PolygonCollider2D>("Convex10");
    EXPECT_TRUE(c10->isSimulated());
    EXPECT_GE(c10->pieceCount(), 2);
    EXPECT_TRUE(c10->OverlapPoint({0, 0}));
    auto* l = Get<PolygonCollider2D>("LShape");
    EXPECT_TRUE(l->isSimulated());
    EXPECT_GE(l->pieceCount(), 2);
    // The L stands at x = 5, so this is its local point (0.5, 1.5) in the upright arm. The next
    // one is local (1.5, 1.5), in the notch.
    EXPECT_TRUE(l->OverlapPoint({5.5f, 1.5f}));
    EXPECT_FALSE(l->OverlapPoint({6.5f, 1.5f}));  // the notch stays empty
    EXPECT_TRUE(HasErrorContaining("PolygonCollider2D on 'Bowtie'"));
    EXPECT_TRUE(HasErrorContaining("PolygonCollider2D on 'Line'"));
    EXPECT_TRUE(HasErrorContaining("PolygonCollider2D on 'Two'"));
    EXPECT_TRUE(HasErrorContaining("EdgeCollider2D on 'Edge1'"));
    EXPECT_TRUE(HasErrorContaining("EdgeCollider2D on 'EdgeRepeat'"));
    EXPECT_FALSE(Get<PolygonCollider2D>("Bowtie")->isSimulated());
    Steps(3);

    // Rebuilt at another scale, the L keeps its notch (its split is kept); a new outline is split
    // again, and a bad one is still refused.
    Find("LShape")->transform()->SetLocalScale({2, 2, 1});
    Steps(1);
    // At scale 2, world (5.5, 3.5) is local (0.25, 1.75), inside the arm, and world (8.5, 3.5) is
    // local (1.75, 1.75), in the notch.
    EXPECT_TRUE(l->OverlapPoint({5.5f, 3.5f}));
    EXPECT_FALSE(l->OverlapPoint({8.5f, 3.5f}));
    l->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Steps(1);
    // The new outline is a convex square and needs no split, so pieces kept from the L would show
    // here. At scale 2 it covers x from 5 to 7 and y from 0 to 2, which decides the two point
    // checks below.
    EXPECT_EQ(l->pieceCount(), 1);
    EXPECT_TRUE(l->OverlapPoint({6.5f, 1.5f}));
    EXPECT_FALSE(l->OverlapPoint({5.5f, 3.5f}));
    // The bowtie order of the same four corners: a collider that was working must leave the
    // simulation when its new outline is refused.
    l->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    Steps(1);
    EXPECT_FALSE(l->isSimulated());
}

// The edge has no thickness and lies at y = 0, so a ball of radius 0.5 rests with its centre at
// 0.5. It lands close to the middle point, where two segments meet.
TEST_F(PhysicsTest, EdgeGroundIsSolidFromAbove) {
    Build(
        R"([{"name": "Line", "components": [{"type": "EdgeCollider2D", "fields": {"points": [[-5,0],[0,0],[5,0]]}}]},
              {"name": "Ball", "position": [0.5, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}])");
    Steps(100);
    EXPECT_NEAR(Find("Ball")->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, JointsToMissingBodies) {
    // A reference to an object without a body is a load error.
    Json scene = Json::parse(R"({"name": "x", "objects": [
      {"id": "plain", "name": "Plain"},
      {"name": "J", "components": [{"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "fields": {"connectedBody": "#plain"}}]}]})");
    // Calls the loader directly, since Build would count the expected load error as a test
    // failure.
    LoadResult r = SceneLoader::BuildScene(scene, "inline");
    EXPECT_FALSE(r.ok());
    // No body on the joint's own object: a clear error.
    Build(R"([{"name": "NoBody", "components": [{"type": "DistanceJoint2D"}]},
              {"name": "Self", "components": [{"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "fields": {"connectedBody": "#self"}}], "id": "self"},
              {"name": "Short", "components": [{"type": "Rigidbody2D"}, {"type": "DistanceJoint2D", "fields": {"autoConfigureDistance": false, "distance": 0}}]},
              {"name": "BadLimits", "components": [{"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "fields": {"useLimits": true, "limits": {"min": 10, "max": -10}}}]}])");
    EXPECT_TRUE(HasErrorContaining("DistanceJoint2D on 'NoBody': needs a Rigidbody2D"));
    // The reference itself resolves and the scene loads, so this mistake has to be caught when the
    // joint is made.
    EXPECT_TRUE(HasErrorContaining("HingeJoint2D on 'Self': connectedBody is its own body"));
    // Automatic distance is off in this case, so the zero from the scene is used as it stands and
    // not replaced by a measured length.
    EXPECT_TRUE(HasErrorContaining("DistanceJoint2D on 'Short': distance must be"));
    EXPECT_TRUE(HasErrorContaining("HingeJoint2D on 'BadLimits': limits.min"));
    Steps(3);
}

// The joint's own component stays enabled throughout. It drops out when the body at its other end
// is disabled and comes back when that body returns, both without a step and without a call on the
// joint.
TEST_F(PhysicsTest, JointWaitsForADisabledConnectedBody) {
    Build(
        R"([{"id": "a", "name": "A", "position": [0, 5], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 2}}]},
              {"name": "B", "position": [1, 5], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.2}},
               {"type": "HingeJoint2D", "fields": {"connectedBody": "#a"}}]}])");
    auto* j = Get<HingeJoint2D>("B");
    EXPECT_TRUE(j->isConnected());
    Get<Rigidbody2D>("A")->SetEnabled(false);
    EXPECT_FALSE(j->isConnected());
    Get<Rigidbody2D>("A")->SetEnabled(true);
    EXPECT_TRUE(j->isConnected());
}

TEST_F(PhysicsTest, DebugDrawSeesShapesJointsAndContacts) {
    Build(
        R"([)" + std::string(kGround) +
        R"(, {"name": "B", "position": [0, 1.5], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},
              {"name": "J", "position": [5, 5], "components": [{"type": "Rigidbody2D"}, {"type": "HingeJoint2D"}]}])");
    // Gives the ball time to fall 0.5 units onto the ground, so that there is a contact to draw.
    Steps(30);
    int polys = 0, circles = 0, segments = 0, points = 0;
    // The callback runs once for each drawn shape, and counting by kind keeps the test free of
    // their order.
    Physics2D::DebugDraw([&](const DebugShape& s) {
        switch (s.kind) {
            case DebugShape::Kind::Polygon:
                ++polys;
                break;
            case DebugShape::Kind::Circle:
                ++circles;
                break;
            case DebugShape::Kind::Segment:
                ++segments;
                break;
            case DebugShape::Kind::Point:
                ++points;
                break;
        }
    });
    // The ground is the one box in the scene. Shapes are counted exactly, while segments and
    // points have just a lower bound, as their number depends on how joints and contacts are
    // drawn.
    EXPECT_EQ(polys, 1);
    EXPECT_EQ(circles, 1);  // the joint's body has no shape
    EXPECT_GE(segments, 1);
    EXPECT_GE(points, 1);
}

}  // namespace
}  // namespace engine::test
