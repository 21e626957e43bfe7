/*
 * Plays small scenes through the physics module and checks the contact and trigger callbacks that
 * come out. A test builds its objects from JSON, attaches a Recorder to those it listens to, steps
 * the engine and then counts strings of the form kind:self:other in the shared events list. Record
 * has to come before the steps whose callbacks are counted. Some tests then change colliders,
 * bodies, layers or whole objects, between steps or from inside a callback, and check which exits
 * and enters follow.
 */
#include <set>

#include "PhysicsFixture.hpp"

namespace engine::test {
namespace {

// Returns one JSON object, so callers add the list brackets and commas themselves. The extra text
// lands inside the components list right after the collider, so it must begin with a comma when it
// is not empty.
std::string Box(const std::string& name, float x, float y, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"})" + extra + "]}";
}

TEST_F(PhysicsTest, BoxFallsAndRestsOnGround) {
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 3) + "]");
    Steps(120);
    auto* rb = Get<Rigidbody2D>("Box");
    EXPECT_NEAR(Find("Box")->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(Physics2D::gravity().y, -9.81f, 1e-6f);
}

TEST_F(PhysicsTest, EnterStayExitInOrder) {
    // Starting at 1.6, the box has 0.6 units to fall before it touches, so the enter happens
    // during the steps, after both recorders are in place.
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 1.6f) + "]");
    Record("Box");
    Record("Ground");
    Steps(60);
    // An assert, not an expect, because the next lines index events[0] and events[1].
    ASSERT_GE(events.size(), 4u);
    // Both sides hear the enter first; which side goes first is Box2D's pair order.
    std::set<std::string> firstTwo{events[0], events[1]};
    EXPECT_EQ(firstTwo, (std::set<std::string>{"Enter:Box:Ground", "Enter:Ground:Box"}));
    EXPECT_EQ(Count("Enter:Box:Ground"), 1);
    EXPECT_GT(Count("Stay:Box:Ground"), 10);
    EXPECT_EQ(Count("Exit:Box:Ground"), 0);
    // The enter record has the other's data and a normal pointing up at the box.
    auto* rec = Find("Box")->GetComponent<Recorder>();
    EXPECT_EQ(rec->lastEnter.gameObject, Find("Ground"));
    // The ground has a collider but no Rigidbody2D, so the record carries a null body for it.
    EXPECT_EQ(rec->lastEnter.rigidbody, nullptr);
    ASSERT_FALSE(rec->lastEnter.contacts.empty());
    EXPECT_NEAR(rec->lastEnter.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_GT(rec->lastEnter.relativeVelocity.y, 0.5f);  // the ground comes up at the falling box

    // Lift it away by moving the transform: exit once, then nothing.
    events.clear();
    // At y = 10 the box's bottom is 9 units above the ground's top, so it cannot fall back into
    // contact during the few steps that follow.
    Find("Box")->transform()->SetPosition({0, 10, 0});
    Steps(2);
    EXPECT_EQ(Count("Exit:Box:Ground"), 1);
    EXPECT_EQ(Count("Exit:Ground:Box"), 1);
    EXPECT_EQ(Count("Stay:Box:Ground"), 0);
    // Comparing the list's size catches a late callback of whatever kind, not just the strings
    // counted above.
    size_t n = events.size();
    Steps(3);
    EXPECT_EQ(events.size(), n);
}

// Three ways to end a contact, one per box. The boxes stand 3 units apart and are 1 wide, so they
// touch the ground but not each other, and the ground's recorder hears them separately.
TEST_F(PhysicsTest, ExitOnColliderDisableDeactivateAndDestroy) {
    Build("[" + std::string(kGround) + ", " + Box("A", -3, 1.5f) + ", " + Box("B", 0, 1.5f) + ", " +
          Box("C", 3, 1.5f) + "]");
    Record("Ground");
    Steps(30);
    EXPECT_EQ(Count("Enter:Ground:A"), 1);
    EXPECT_EQ(Count("Enter:Ground:B"), 1);
    EXPECT_EQ(Count("Enter:Ground:C"), 1);
    Get<BoxCollider2D>("A")->SetEnabled(false);
    EXPECT_EQ(Count("Exit:Ground:A"), 1);  // at once, not at the next step
    Find("B")->SetActive(false);
    EXPECT_EQ(Count("Exit:Ground:B"), 1);
    Destroy(Find("C"));
    // Unlike the two cases above, the exit for a destroyed object is looked for after a step, not
    // straight after the call.
    Steps(1);
    EXPECT_EQ(Count("Exit:Ground:C"), 1);
    events.clear();
    Steps(5);
    EXPECT_EQ(Count("Stay:Ground:A") + Count("Stay:Ground:B") + Count("Stay:Ground:C"), 0);
    // Enabling again begins again.
    Get<BoxCollider2D>("A")->SetEnabled(true);
    // The list was cleared above, so a count of 1 is a second enter for A. Few steps may pass
    // while its collider is off, since nothing holds the box up in that time.
    Steps(3);
    EXPECT_EQ(Count("Enter:Ground:A"), 1);
}

// Here the collider stays enabled and just its body is switched off; the exit must arrive without
// a step in between.
TEST_F(PhysicsTest, ExitWhenBodyDisabled) {
    Build("[" + std::string(kGround) + ", " + Box("A", 0, 1.5f) + "]");
    Record("Ground");
    Steps(30);
    Get<Rigidbody2D>("A")->SetEnabled(false);
    EXPECT_EQ(Count("Exit:Ground:A"), 1);
}

// The zones reach from y = -1 to 1 and the balls have radius 0.25, so a ball enters with its
// centre near 1.25 and leaves near -1.25. The three pairs are 4 units apart and do not mix. The
// run must be long enough for a fall of 4.25 units, or the exits are missing.
TEST_F(PhysicsTest, TriggersAgainstStaticKinematicAndDynamic) {
    Build(R"([
      {"name": "StaticZone", "position": [-4, 0], "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}}]},
      {"name": "KinZone", "position": [0, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}},
                                                          {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}}]},
      {"name": "DynZone", "position": [4, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
                                                          {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}}]},
      {"name": "Ball1", "position": [-4, 3], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.25}}]},
      {"name": "Ball2", "position": [0, 3], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.25}}]},
      {"name": "Ball3", "position": [4, 3], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "fields": {"radius": 0.25}}]}
    ])");
    for (auto* n : {"StaticZone", "KinZone", "DynZone", "Ball1", "Ball2", "Ball3"}) Record(n);
    Steps(150);
    EXPECT_EQ(Count("TEnter:StaticZone:Ball1"), 1);
    EXPECT_EQ(Count("TEnter:Ball1:StaticZone"), 1);
    EXPECT_EQ(Count("TExit:StaticZone:Ball1"), 1);
    EXPECT_EQ(Count("TEnter:KinZone:Ball2"), 1);
    EXPECT_EQ(Count("TExit:KinZone:Ball2"), 1);
    EXPECT_EQ(Count("TEnter:DynZone:Ball3"), 1);
    EXPECT_EQ(Count("TExit:DynZone:Ball3"), 1);
    EXPECT_GT(Count("TStay:StaticZone:Ball1"), 0);
    EXPECT_EQ(Count("Enter:Ball1:StaticZone"), 0);  // no solid contact with a trigger
    // The dynamic zone stayed where it was (no gravity, trigger pushes nothing).
    EXPECT_NEAR(Find("DynZone")->transform()->position().y, 0.0f, 1e-5f);
}

// Turning the ground into a trigger ends the solid contact at once, while the trigger enter is
// looked for after stepping. The same pair thus reports Exit first and TEnter later.
TEST_F(PhysicsTest, TriggerFlagChangesAtRunTime) {
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 1.5f) + "]");
    Record("Box");
    Steps(30);
    EXPECT_EQ(Count("Enter:Box:Ground"), 1);
    Get<BoxCollider2D>("Ground")->SetIsTrigger(true);
    EXPECT_EQ(Count("Exit:Box:Ground"), 1);
    Steps(2);
    EXPECT_EQ(Count("TEnter:Box:Ground"), 1);
    Steps(120);
    EXPECT_LT(Find("Box")->transform()->position().y, -2.0f);  // falls through
}

// The collider sits on a child without a body of its own, so it belongs to the parent's body and
// both objects get the callback. The foot's underside is 0.5 + 0.25 below the body's origin, which
// puts the resting body at 0.5 + 0.75 = 1.25.
TEST_F(PhysicsTest, CallbacksToAttachedBodyObjectToo) {
    Build(R"([)" + std::string(kGround) + R"(,
      {"name": "Body", "position": [0, 2], "components": [{"type": "Rigidbody2D"}],
       "children": [{"name": "Foot", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 0.5]}}]}]}
    ])");
    Record("Body");
    Record("Foot");
    Steps(60);
    EXPECT_EQ(Count("Enter:Body:Ground"), 1);
    EXPECT_EQ(Count("Enter:Foot:Ground"), 1);
    EXPECT_EQ(Get<BoxCollider2D>("Foot")->attachedRigidbody(), Get<Rigidbody2D>("Body"));
    EXPECT_NEAR(Find("Body")->transform()->position().y, 1.25f, 0.03f);
}

TEST_F(PhysicsTest, CallbackDestroysBothObjects) {
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 1.6f) + "]");
    auto* r = Record("Box");
    Record("Ground");
    // In the record, gameObject is the object that was hit, while otherCollider and otherRigidbody
    // are the receiver's own side. This hook therefore destroys the ground first and then the box
    // whose callback is still running.
    r->onEnter = [&](const Collision2D& c) {
        Destroy(c.gameObject);
        Destroy(c.otherCollider->gameObject());
    };
    Steps(40);
    EXPECT_EQ(Find("Box"), nullptr);
    EXPECT_EQ(Find("Ground"), nullptr);
    EXPECT_EQ(Count("Enter:Box:Ground"), 1);
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
}

// Changes the receiver's own body or object while its enter callback runs. Box goes through three
// changes in a row and must end with the last body type; Box2 switches itself off.
TEST_F(PhysicsTest, CallbackDisablesAndChangesBodyType) {
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 1.6f) + ", " + Box("Box2", 3, 1.6f) + "]");
    auto* r = Record("Box");
    r->onEnter = [&](const Collision2D& c) {
        c.otherRigidbody->SetBodyType(RigidbodyType2D::Static);
        c.otherCollider->SetIsTrigger(true);
        c.otherRigidbody->SetBodyType(RigidbodyType2D::Kinematic);
    };
    // Fetched before the steps, so the check on activeSelf below does not depend on looking up an
    // inactive object by name.
    GameObject* box2 = Find("Box2");
    auto* r2 = Record("Box2");
    r2->onEnter = [&](const Collision2D& c) { c.otherCollider->gameObject()->SetActive(false); };
    Steps(30);
    EXPECT_EQ(Get<Rigidbody2D>("Box")->GetBodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(Get<Rigidbody2D>("Box")->isKinematic());
    EXPECT_FALSE(box2->activeSelf());
    EXPECT_EQ(Count("Exit:Ground:Box2"),
              0);  // the ground has no recorder; Box2's own exit is skipped (inactive)
    // Box is now a kinematic trigger, so neither gravity nor the ground may move it, and its
    // height must stay the same over another 30 steps.
    float y = Find("Box")->transform()->position().y;
    Steps(30);
    EXPECT_FLOAT_EQ(Find("Box")->transform()->position().y, y);
    EXPECT_TRUE(Log::Texts(LogLevel::Error).empty());
}

TEST_F(PhysicsTest, LayerMatrixAndIgnorePairs) {
    Build(R"([)" + std::string(kGround) + R"(,
      {"name": "L8", "layer": 8, "position": [-3, 1.6], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
      {"name": "Pair", "position": [3, 1.6], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}
    ])");
    // Set as (0, 8) and read back as (8, 0): the order of the layers does not matter. The same
    // holds for the collider pair below.
    Physics2D::IgnoreLayerCollision(0, 8);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 0));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));
    Physics2D::IgnoreCollision(Get<BoxCollider2D>("Pair"), Get<BoxCollider2D>("Ground"));
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(Get<BoxCollider2D>("Ground"), Get<BoxCollider2D>("Pair")));
    Steps(60);
    // A box held by the ground would stay at 1.0. Below -2 it has passed right through, as the
    // ground's underside is at -0.5.
    EXPECT_LT(Find("L8")->transform()->position().y, -2.0f);
    EXPECT_LT(Find("Pair")->transform()->position().y, -2.0f);
    // Restoring the pair lets new contacts happen again.
    Physics2D::IgnoreLayerCollision(0, 8, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
}

TEST_F(PhysicsTest, IgnoreEndsAnExistingContact) {
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 1.6f) + "]");
    Record("Box");
    // Lets the box land first, so that the ignore call meets a live contact and has something to
    // end.
    Steps(30);
    Physics2D::IgnoreCollision(Get<BoxCollider2D>("Box"), Get<BoxCollider2D>("Ground"));
    Steps(2);
    EXPECT_EQ(Count("Exit:Box:Ground"), 1);
    Steps(60);
    EXPECT_LT(Find("Box")->transform()->position().y, -2.0f);
}

TEST_F(PhysicsTest, LayerChangeAtRunTimeRefilters) {
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 1.6f) + "]");
    // The box is still on layer 0 here, so this rule must not affect it until SetLayer moves it to
    // layer 9.
    Physics2D::IgnoreLayerCollision(0, 9);
    Steps(30);
    EXPECT_GT(Find("Box")->transform()->position().y, 0.9f);
    Find("Box")->SetLayer(9);
    Steps(60);
    EXPECT_LT(Find("Box")->transform()->position().y, -2.0f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Piles of plain bodies skip Stay work; a listener that arrives later must still hear it, even
// when a component went away in the same frame (the object's component count is unchanged).
class Marker final : public Component {};  // a plain component: nobody to call

TEST_F(PhysicsTest, StayReachesAListenerAddedAfterThePileSettled) {
    Build("[" + std::string(kGround) + ", " + Box("Box", 0, 1.6f) + "]");
    // Marker is taken off and a Recorder put on before the next step, one out and one in. A check
    // that compares only component counts would see no change and keep skipping Stay.
    Find("Box")->AddComponent<Marker>();
    Steps(30);  // settled, no listener anywhere yet: Stay is skipped
    Destroy(Find("Box")->GetComponent<Marker>());
    World::Current()->EndFrame();  // freed now, as at the end of a frame with no fixed step
    Record("Box");
    Steps(5);
    EXPECT_GT(Count("Stay:Box:Ground"), 2);
}

}  // namespace
}  // namespace engine::test
