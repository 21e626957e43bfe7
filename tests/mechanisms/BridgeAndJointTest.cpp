// The collapsing bridge, the hinge that tears loose and the chest, through the real loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/HingeJoint2D.hpp"
#include "engine/Input.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

using engine::RigidbodyType2D;

// Drives three contact-triggered mechanisms in small scenes written as inline JSON, then reads the
// bodies, joints and objects that result. For the bridge, the fixture puts a walker outside the
// trigger; Enter tags it and moves it in, and Types reads the planks' body types as time is
// stepped. The hinge cases throw a named bumper at a beam, then drop the real player onto one with
// and without a buffered jump. The chest case slides a player into the closed chest. Loops that
// wait for an event have a frame limit, so a mechanism that fails to act ends in a failed
// assertion instead of a hang.
class BridgeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The planks start with different body types, two kinematic and one static, so the tests
        // see that either kind turns dynamic. The trigger spans x -0.5 to 2.5 and y 0.2 to 0.8;
        // the walker waits at x -5, well outside, and without gravity it stays there.
        Build(R"({"objects": [
            {"id": "p0", "name": "Plank0", "position": [0, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}},
                {"type": "BoxCollider2D", "fields": {"size": [1, 0.3]}}]},
            {"id": "p1", "name": "Plank1", "position": [1, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1}},
                {"type": "BoxCollider2D", "fields": {"size": [1, 0.3]}}]},
            {"id": "p2", "name": "Plank2", "position": [2, 0], "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 2}},
                {"type": "BoxCollider2D", "fields": {"size": [1, 0.3]}}]},
            {"name": "Bridge", "position": [1, 0.5], "components": [
                {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [3, 0.6]}},
                {"type": "Bridge", "fields": {"bridgeObject": ["#p0", "#p1", "#p2"], "time": 0.5}}]},
            {"name": "Walker", "tag": "Untagged", "position": [-5, 0.6], "components": [
                {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D", "fields": {"radius": 0.2}}]}
        ]})");
        Step();
    }
    // In the order of the bridge's own list, so position i in the result is the i-th plank to
    // fall.
    std::vector<RigidbodyType2D> Types() {
        std::vector<RigidbodyType2D> out;
        for (const char* n : {"Plank0", "Plank1", "Plank2"})
            out.push_back(Find(n)->GetComponent<engine::Rigidbody2D>()->GetBodyType());
        return out;
    }
    // The tag is set before the move, because it has to be in place when the trigger notices the
    // entry. At y 0.6 the walker's circle reaches down to 0.4, inside the trigger but clear of the
    // planks, whose tops are at 0.15.
    void Enter(const std::string& tag) {
        engine::GameObject* w = Find("Walker");
        w->tag = tag;
        w->transform()->SetPosition({1, 0.6f, 0});
    }
};

TEST_F(BridgeTest, PlanksFallOneByOneAtMultiplesOfTime) {
    Enter("Player");
    Step(2);  // the entry is noticed in the first physics step
    const auto D = RigidbodyType2D::Dynamic, K = RigidbodyType2D::Kinematic, S = RigidbodyType2D::Static;
    struct Case {
        double at;  // seconds after the entry frame
        std::vector<RigidbodyType2D> types;
    };
    // With time 0.5, plank i falls at (i + 1) * 0.5 s: 0.5, 1.0 and 1.5. Each moment is sampled
    // 0.05 s before and after, so a plank that falls early or late is caught.
    const Case cases[] = {
        {0.45, {K, K, S}}, {0.55, {D, K, S}}, {0.95, {D, K, S}},
        {1.05, {D, D, S}}, {1.45, {D, D, S}}, {1.55, {D, D, D}},
    };
    double now = 0;
    for (const Case& c : cases) {
        // The times in the table count from the entry, so just the difference is stepped: 0.4 s
        // from 0.55 to 0.95.
        StepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(Types(), c.types) << "at " << c.at << " s";
    }
}

TEST_F(BridgeTest, OnlyThePlayerTagStartsTheCollapse) {
    Enter("Box");
    // Longer than the 1.5 s the whole collapse takes.
    StepSeconds(2.0);
    const auto K = RigidbodyType2D::Kinematic, S = RigidbodyType2D::Static;
    EXPECT_EQ(Types(), (std::vector<RigidbodyType2D>{K, K, S}));
}

class HingeTest : public GameFixture,
                  public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

// The parameters cross name and tag: a "Player" without the tag breaks the hinge, a "Crate" with
// the tag does not.
TEST_P(HingeTest, BreaksOnlyForAnObjectNamedPlayer) {
    const auto& [name, tag] = GetParam();
    Build(R"({"objects": [
        {"name": "Beam", "position": [0, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
            {"type": "BoxCollider2D", "fields": {"size": [2, 0.3]}},
            {"type": "HingeJoint2D", "fields": {"anchor": [-1, 0]}},
            {"type": "BreakHingeJoint"}]},
        {"name": ")" +
          name + R"(", "tag": ")" + tag + R"(", "position": [0.5, -2], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D", "fields": {"radius": 0.3}}]}
    ]})");
    Step();
    engine::GameObject* bumper = engine::GameObject::Find(name);
    bumper->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 6});
    // The bumper's top starts at y -1.7 and the beam's underside is at -0.15; 1.55 units at speed
    // 6 take about 0.26 s, so the hit falls well inside this half second.
    StepSeconds(0.5);
    // A broken hinge stays on the beam as a disabled component, so it is the enabled flag that is
    // read, not whether the joint exists.
    const bool expectBroken = name == "Player";
    EXPECT_EQ(!Find("Beam")->GetComponent<engine::HingeJoint2D>()->enabled(), expectBroken)
        << name << "/" << tag;
}

INSTANTIATE_TEST_SUITE_P(NameNotTag, HingeTest,
                         ::testing::Values(std::pair<std::string, std::string>{"Player", "Untagged"},
                                           std::pair<std::string, std::string>{"Player", "Player"},
                                           std::pair<std::string, std::string>{"Crate", "Player"}));

// The player falls onto a loose beam like Level_1's (hinged at its left end, held level). With a
// jump pressed just before landing, the jump fires as soon as the player's ground check finds the
// beam, before the two bodies touch; the beam must still tear loose at that first landing, as it
// does under a plain landing.
TEST_F(GameFixture, LooseBeamTearsLooseAtTheFirstLandingEvenWithABufferedJump) {
    for (const bool buffered : {true, false}) {
        // Each pass needs its own level and an untouched beam, as the first landing tears the
        // hinge.
        Fresh();
        Build(R"({"name": "tests/Beam", "objects": [
            {"template": "templates/Level.json", "overrides": {"SetupLevel:SetupLevel": {"timeLevel": 60}}},
            {"template": "templates/Player.json", "position": [3.2, 1.5]},
            {"name": "Beam", "layer": 9, "position": [3, -1.5], "components": [
                {"type": "Rigidbody2D", "fields": {"mass": 0.3}},
                {"type": "BoxCollider2D", "fields": {"size": [2, 0.3]}},
                {"type": "HingeJoint2D", "fields": {"anchor": [-0.85, 0], "useLimits": true, "limits": {"min": 0, "max": 0}}},
                {"type": "BreakHingeJoint"}]}
        ]})");
        auto* hinge = Find("Beam")->GetComponent<engine::HingeJoint2D>();
        // The beam's top is -1.5 + 0.15 = -1.35, and the player's origin is 0.63 above the feet,
        // which gives -0.72.
        const float standing = -1.35f + 0.63f;  // the player's y standing on the beam
        int frames = 0;
        while (!Player()->isGrounded && frames < 2 * 60) {
            const bool falling = Player()->rigidBody->velocity().y < -1;
            // About 0.05 s before the feet would reach the beam: within the jump buffer.
            if (buffered && falling && Player()->transform()->position().y < standing + 0.5f)
                engine::Input::SetKey(engine::KeyCode::UpArrow, true);
            // The key is set before the frame runs, so this same frame sees the press.
            Frame();
            ++frames;
        }
        ASSERT_LT(frames, 2 * 60) << "the player never reached the beam";
        // The loop ends at the ground check, which can come before the bodies touch; two more
        // steps give the beam time to react.
        Step(2);
        EXPECT_FALSE(hinge->enabled())
            << (buffered ? "a jump-buffered landing" : "a plain landing") << " tears the beam loose at once";
        if (buffered) {
            EXPECT_GT(Player()->rigidBody->velocity().y, 5) << "and the jump springs off the beam as it goes";
        }
        // Released so that the held key does not carry over into the plain landing.
        engine::Input::SetKey(engine::KeyCode::UpArrow, false);
    }
}

TEST_F(GameFixture, ChestTouchedByThePlayerIsReplacedByItsOpenedForm) {
    Build(R"({"objects": [
        {"id": "opened", "name": "ChestOpen", "active": false, "position": [0, 0]},
        {"name": "Chest", "position": [0, 0], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [1.2, 1]}},
            {"type": "ChessController", "fields": {"chessOpened": "#opened"}}]},
        {"name": "Player", "tag": "Player", "position": [-3, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D", "fields": {"radius": 0.3}}]}
    ]})");
    Step();
    // The player's edge is 2.1 units from the chest's, about 0.26 s at speed 8, far less than the
    // 120 steps allowed.
    Find("Player")->GetComponent<engine::Rigidbody2D>()->SetVelocity({8, 0});
    int frames = 0;
    while (Find("Chest") && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_EQ(Find("Chest"), nullptr) << "the closed chest is gone";
    EXPECT_NE(Find("ChestOpen"), nullptr);
}

}  // namespace
}  // namespace starlock::test
