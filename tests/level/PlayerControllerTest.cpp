// The player character through the real physics step: knock-back velocities and length, the
// ground check, hopping on a held up arrow, and key and joystick forces adding up.

#include <string>
#include <vector>

#include "engine/Input.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/VirtualJoystick.hpp"
#include "level/StandardHit.hpp"
#include "mechanisms/BoxMoving.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

class PlayerControllerTest : public GameFixture {
protected:
    /// One frame that holds exactly one physics step.
    void Step() { _engine->Frame(engine::Time::fixedDeltaTime); }
    /// The level with a floating player: no gravity and no drag, so a velocity set in the
    /// player's step is what the body has after it.
    void BuildFloating() {
        Build(LevelText(R"({"timeLevel": 60})", "", R"({"knockback": 4, "knockbackLength": 1})"));
        Step();
        engine::Rigidbody2D* body = Player()->rigidBody.Get();
        body->SetGravityScale(0);
        body->SetDrag(0);
        Player()->transform()->SetPosition({0, 2, 0});
        body->SetVelocity({0, 0});
        Step();
    }
    Vector2 Velocity() const { return Player()->rigidBody->velocity(); }
};

struct KnockCase {
    float knockback;
    bool fromRight;
    bool fromUp;
    Vector2 velocity;
};

TEST_F(PlayerControllerTest, KnockBackVelocities) {
    const std::vector<KnockCase> cases = {
        {4, true, false, {-6, 4}}, {4, false, false, {6, 4}},           {4, true, true, {4, -4}},
        {4, false, true, {4, -4}}, {2.5f, true, false, {-3.75f, 2.5f}},
    };
    BuildFloating();
    PlayerController* player = Player();
    for (const KnockCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.knockback) + (c.fromRight ? " from right" : " from left") +
                     (c.fromUp ? " from up" : ""));
        player->knockback = c.knockback;
        player->knockFromRight = c.fromRight;
        player->knockFromUp = c.fromUp;
        player->knockbackCounter = player->knockbackLength;
        for (int i = 0; i < 3; ++i) {  // the same velocity in every step of the knock-back
            Step();
            EXPECT_NEAR(Velocity().x, c.velocity.x, 1e-3f);
            EXPECT_NEAR(Velocity().y, c.velocity.y, 1e-3f);
        }
    }
}

TEST_F(PlayerControllerTest, KnockBackOfLengthOneLastsHalfASecondAndOverridesMovement) {
    BuildFloating();
    PlayerController* player = Player();
    player->knockFromRight = true;
    player->knockbackCounter = player->knockbackLength;  // 1
    engine::Input::SetKey(engine::KeyCode::RightArrow, true);
    for (int i = 0; i < 23; ++i) Step();
    const float during = Velocity().x;
    Step();  // 0.48 s
    EXPECT_GT(player->knockbackCounter, 0.0f);
    // The key's force acts within each step only; the next step overwrites it again.
    EXPECT_NEAR(during, -6.0f + player->moveSpeed / player->rigidBody->mass * engine::Time::fixedDeltaTime,
                1e-3f);
    EXPECT_NEAR(Velocity().x, during, 1e-4f);
    Step();
    Step();  // 0.52 s
    EXPECT_LE(player->knockbackCounter, 1e-4f);
    const float x = Velocity().x;
    Step();
    EXPECT_GT(Velocity().x, x + 0.1f);  // free again: the key's force accelerates the body
}

TEST_F(PlayerControllerTest, StandardHitFromAProjectileThenFromTheSide) {
    BuildFloating();
    PlayerController* player = Player();
    GameObject* above = GameObject::Create("Bullet");
    above->transform()->SetPosition({1, 5, 0});
    StandardHit::Apply(player->gameObject(), above, 1, true);
    EXPECT_TRUE(player->knockFromUp);
    EXPECT_TRUE(player->knockFromRight);
    Step();
    EXPECT_NEAR(Velocity().y, -4.0f, 1e-3f);

    // A later hit from the side throws the player up and away again, not down.
    GameObject* left = GameObject::Create("Spikes");
    left->transform()->SetPosition({-1, 2, 0});
    StandardHit::Apply(player->gameObject(), left, 1);
    EXPECT_FALSE(player->knockFromUp);
    EXPECT_FALSE(player->knockFromRight);
    Step();
    EXPECT_NEAR(Velocity().x, 6.0f, 1e-3f);
    EXPECT_NEAR(Velocity().y, 4.0f, 1e-3f);
    EXPECT_EQ(HealthManager::Instance()->GetCurrentHealth(), 1);
}

TEST_F(PlayerControllerTest, GroundCheckSitsBelowTheCharacterAndFindsOnlyGroundLayers) {
    Build(LevelText(R"({"timeLevel": 60})"));
    RunFor(0.5f);
    PlayerController* player = Player();
    const Vector3 p = player->transform()->position();
    const Vector3 marker = player->GroundCheck->transform()->position();
    EXPECT_NEAR(marker.x, player->PlayerXpos, 1e-5f);
    EXPECT_NEAR(marker.y, player->PlayerYpos - 0.76f, 1e-5f);
    EXPECT_NEAR(p.y, -3.77f, 0.02f);
    EXPECT_TRUE(player->isGrounded);

    player->whatIsGround = LayerMask{1u << 3};  // the floor is on layer 9
    Step();
    EXPECT_FALSE(player->isGrounded);
    player->whatIsGround = LayerMask{1u << 9};
    Step();
    EXPECT_TRUE(player->isGrounded);

    player->transform()->SetPosition({0, 2, 0});  // in the air, past the coyote time
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_FALSE(player->isGrounded);
    player->Jump();  // no jump in the air
    EXPECT_LT(Velocity().y, 0.5f);
}

// The controller's own default (the template turns it off): a held key hops again on every landing.
TEST_F(PlayerControllerTest, HoldingUpHopsOnEveryLandingWhenHopWhileHeld) {
    Build(LevelText(R"({"timeLevel": 60})"));
    Player()->hopWhileHeld = true;
    RunFor(0.5f);
    engine::Input::SetKey(engine::KeyCode::UpArrow, true);
    int takeoffs = 0;
    bool wasGrounded = true;
    float highest = -100;
    for (int i = 0; i < 240; ++i) {
        Frame();
        const bool grounded = Player()->isGrounded;
        if (wasGrounded && !grounded) ++takeoffs;
        wasGrounded = grounded;
        highest = std::max(highest, Player()->transform()->position().y);
    }
    EXPECT_GE(takeoffs, 2);
    EXPECT_GT(highest, -3.77f + 1.0f);
}

// Walking into a movable box (layer 12) tells the box mechanism the player is at it; walking
// away tells it the contact is over. A box on any other layer says nothing.
TEST_F(PlayerControllerTest, ContactWithAMovableBoxSetsCheckMove) {
    for (const int layer : {12, 0}) {
        SCOPED_TRACE("box on layer " + std::to_string(layer));
        Fresh();
        Build(LevelText(R"({"timeLevel": 60})", R"({"name": "Box", "layer": )" + std::to_string(layer) +
                                                    R"(, "position": [1.5, -3.9],
               "components": [{"type": "Rigidbody2D", "fields": {"mass": 50}}, {"type": "BoxCollider2D"}]})"));
        RunFor(0.5f);
        EXPECT_FALSE(BoxMoving::checkMove);
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        RunFor(0.6f);
        engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        EXPECT_EQ(BoxMoving::checkMove, layer == 12);
        engine::Input::SetKey(engine::KeyCode::LeftArrow, true);
        RunFor(0.6f);
        engine::Input::SetKey(engine::KeyCode::LeftArrow, false);
        EXPECT_FALSE(BoxMoving::checkMove);
    }
}

TEST_F(PlayerControllerTest, KeyAndJoystickForcesAddUp) {
    auto speedAfter = [this](bool key, bool stick) {
        Fresh();
        Build(LevelText(R"({"timeLevel": 60})"));
        RunFor(0.5f);
        engine::VirtualJoystick* joystick = Find<engine::VirtualJoystick>();
        EXPECT_NE(joystick, nullptr);
        if (stick) {
            const Rect r = joystick->GetComponent<engine::RectTransform>()->WorldRect();
            const Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
            joystick->OnPointerDown(centre);
            joystick->OnDrag({centre.x + r.w, centre.y});
        }
        if (key) engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        const float x0 = Player()->rigidBody->velocity().x;
        for (int i = 0; i < 5; ++i) Step();
        engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        return Player()->rigidBody->velocity().x - x0;
    };
    const float keyOnly = speedAfter(true, false);
    const float stickOnly = speedAfter(false, true);
    const float both = speedAfter(true, true);
    EXPECT_GT(keyOnly, 0.5f);
    EXPECT_NEAR(stickOnly, keyOnly, 0.05f * keyOnly);
    EXPECT_NEAR(both, 2 * keyOnly, 0.1f * keyOnly);
}

TEST_F(PlayerControllerTest, TheDrawingFacesTheWayThePlayerLastSteeredButNotAKnockBack) {
    for (const bool faceMovement : {true, false}) {
        Fresh();
        Build(LevelText(R"({"timeLevel": 60})", "",
                        faceMovement ? R"({"faceMovement": true})" : R"({"faceMovement": false})"));
        RunFor(0.5f);
        const engine::SpriteRenderer* drawing =
            Player()->myAnim->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(drawing, nullptr);
        const auto hold = [this](engine::KeyCode key, int steps) {
            if (key != engine::KeyCode::None) engine::Input::SetKey(key, true);
            for (int i = 0; i < steps; ++i) Step();
            if (key != engine::KeyCode::None) engine::Input::SetKey(key, false);
        };
        EXPECT_FALSE(drawing->flipX) << "drawn facing right";
        hold(engine::KeyCode::LeftArrow, 5);
        EXPECT_EQ(drawing->flipX, faceMovement) << "steering left";
        hold(engine::KeyCode::None, 20);
        EXPECT_EQ(drawing->flipX, faceMovement) << "keeps facing left once the key is let go";
        hold(engine::KeyCode::RightArrow, 5);
        EXPECT_FALSE(drawing->flipX) << "steering right";
        Player()->knockFromRight = true;  // flies left, still facing right
        Player()->knockbackCounter = Player()->knockbackLength;
        hold(engine::KeyCode::LeftArrow, 5);
        EXPECT_FALSE(drawing->flipX) << "a knock-back keeps the way the player faced";
    }
}

}  // namespace
}  // namespace starlock::test
