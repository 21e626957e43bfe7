// The player obeys the bound keys, the gamepad and the on-screen jump button; two sources that
// agree push no harder than one.

#include <gtest/gtest.h>

#include "engine/Image.hpp"
#include "engine/InputActions.hpp"
#include "engine/Objects.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Text.hpp"
#include "engine/VirtualJoystick.hpp"
#include "level/OnScreenButton.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class PlayerBindingsTest : public GameFixture {
protected:
    void Step() { _engine->Frame(engine::Time::fixedDeltaTime); }
    // A floating player (no gravity, no drag): its sideways speed counts the pushes it got.
    float SpeedAfterTenSteps(const std::function<void()>& press) {
        Fresh();
        Build(LevelText(R"({"timeLevel": 60})", "", R"({"vortexIntro": false})"));
        Step();
        engine::Rigidbody2D* body = Player()->rigidBody.Get();
        body->SetGravityScale(0);
        body->SetDrag(0);
        Player()->transform()->SetPosition({0, 2, 0});
        body->SetVelocity({0, 0});
        press();
        for (int i = 0; i < 10; ++i) Step();
        return body->velocity().x;
    }
};

TEST_F(PlayerBindingsTest, BoundKeysAndTheGamepadPushOnceWhateverAgrees) {
    using engine::Input;
    using engine::KeyCode;
    const float one = SpeedAfterTenSteps([] { Input::SetKey(KeyCode::RightArrow, true); });
    ASSERT_GT(one, 0.1f);
    struct Case {
        const char* what;
        std::function<void()> press;
        float factor;
    };
    const Case cases[] = {
        {"D", [] { Input::SetKey(KeyCode::D, true); }, 1},
        {"arrow and D together",
         [] { Input::SetKey(KeyCode::RightArrow, true), Input::SetKey(KeyCode::D, true); }, 1},
        {"gamepad stick", [] { Input::SetAxisSource("Horizontal", "gamepad", 1); }, 1},
        {"arrow and gamepad",
         [] {
             Input::SetKey(KeyCode::RightArrow, true), Input::SetAxisSource("Horizontal", "gamepad", 0.8f);
         },
         1},
        {"A", [] { Input::SetKey(KeyCode::A, true); }, -1},
        {"left and right", [] { Input::SetKey(KeyCode::A, true), Input::SetKey(KeyCode::RightArrow, true); },
         0},
        {"rebound right to L",
         [] {
             engine::InputActions::Bind(engine::InputAction::Right, 1, KeyCode::L);
             Input::SetKey(KeyCode::L, true);
         },
         1},
        {"D after it was rebound away",
         [] {
             engine::InputActions::Bind(engine::InputAction::Right, 1, KeyCode::L);
             Input::SetKey(KeyCode::D, true);
         },
         0},
    };
    for (const Case& c : cases) EXPECT_NEAR(SpeedAfterTenSteps(c.press), one * c.factor, 1e-4f) << c.what;
}

TEST_F(PlayerBindingsTest, SouthButtonAndOnScreenButtonJump) {
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"Space", [] { engine::Input::SetKey(engine::KeyCode::Space, true); }},
        {"south button", [] { engine::Input::SetKey(engine::KeyCode::JoystickButton0, true); }},
        {"on-screen button", [] { engine::InputActions::SetOnScreenHeld(engine::InputAction::Jump, true); }},
    };
    for (const Case& c : cases) {
        Fresh();
        Build(LevelText(R"({"timeLevel": 60})", "", R"({"vortexIntro": false})"));
        RunFor(1.0f);  // settled on the floor
        const float y = Player()->transform()->position().y;
        c.press();
        RunFor(0.3f);
        EXPECT_GT(Player()->transform()->position().y, y + 0.3f) << c.what;
    }
}

// Mouse only, or touch: the on-screen joystick and jump button are not there until the first
// press in the level (a keyboard player never has them over the play), and that press already
// works them: drag the joystick to walk, press the button to jump.
TEST_F(PlayerBindingsTest, MouseOrTouchAloneWalksAndJumpsWithTheOnScreenControls) {
    struct Case {
        const char* what;
        bool touch, always;
    };
    for (const Case& c :
         {Case{"mouse", false, false}, Case{"touch", true, false}, Case{"always visible", false, true}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        Build(LevelText(R"({"timeLevel": 60})", "", R"({"vortexIntro": false})"));
        OnScreenButton* jump = engine::FindObjectOfType<OnScreenButton>();
        auto* stick = engine::FindObjectOfType<engine::VirtualJoystick>();
        ASSERT_TRUE(jump && stick) << "the level template has an on-screen joystick and jump button";
        jump->alwaysVisible = c.always;
        stick->alwaysVisible = c.always;
        RunFor(1.0f);  // settled on the floor
        auto* image = jump->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->enabled(), c.always) << "drawn before any press";
        EXPECT_EQ(stick->IsShown(), c.always);
        auto centreOf = [](engine::Component* control) {
            const engine::Rect r = control->GetComponent<engine::RectTransform>()->WorldRect();
            return engine::Vector2{r.x + r.w / 2, r.y + r.h / 2};
        };
        // Press the joystick and drag to the right for a second.
        const engine::Vector2 stickAt = centreOf(stick);
        const float x = Player()->transform()->position().x;
        engine::Input::QueuePointer({engine::PointerAction::Kind::Down, stickAt, {}, c.touch});
        Frame();
        engine::Input::QueuePointer(
            {engine::PointerAction::Kind::Move, stickAt + engine::Vector2{150, 0}, {}, c.touch});
        RunFor(1.0f);
        EXPECT_GT(Player()->transform()->position().x, x + 1.0f) << "walked right";
        engine::Input::QueuePointer(
            {engine::PointerAction::Kind::Up, stickAt + engine::Vector2{150, 0}, {}, c.touch});
        RunFor(0.5f);
        EXPECT_TRUE(image->enabled()) << "the first press showed the jump button too";
        // Press the jump button.
        const engine::Vector2 jumpAt = centreOf(jump);
        const float y = Player()->transform()->position().y;
        engine::Input::QueuePointer({engine::PointerAction::Kind::Down, jumpAt, {}, c.touch});
        RunFor(0.3f);
        EXPECT_GT(Player()->transform()->position().y, y + 0.3f) << "jumped";
        engine::Input::QueuePointer({engine::PointerAction::Kind::Up, jumpAt, {}, c.touch});
        RunFor(1.0f);
    }
}

// The signs of Level_1 teach the keys as bound: after Jump is rebound they show the new key, and
// while the gamepad is in use they show its controls.
TEST_F(PlayerBindingsTest, TheTutorialSignsShowTheKeysAsBound) {
    auto sign = [](const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::Text>()->text;
    };
    LoadBuildScene("Level_1");
    RunFor(0.5f);
    EXPECT_EQ(sign("MoveKeys"), "\u2190 \u2192\nA D");
    EXPECT_EQ(sign("JumpKeys"), "SPACE\n\u2191");
    ASSERT_TRUE(engine::InputActions::Bind(engine::InputAction::Jump, 0, engine::KeyCode::W));
    Frame();
    EXPECT_EQ(sign("JumpKeys"), "W\n\u2191");
    ASSERT_TRUE(engine::InputActions::Bind(engine::InputAction::Jump, 1, engine::KeyCode::None));
    Frame();
    EXPECT_EQ(sign("JumpKeys"), "W") << "an unbound slot leaves its line out";
    Tap(engine::KeyCode::JoystickButton0);
    EXPECT_EQ(sign("JumpKeys"), "A\nBUTTON");
    EXPECT_EQ(sign("MoveKeys"), "STICK\nD-PAD");
    Tap(engine::KeyCode::RightArrow);
    EXPECT_EQ(sign("MoveKeys"), "\u2190 \u2192\nA D") << "back to the keyboard";
    engine::InputActions::RestoreDefaults();
}

}  // namespace
}  // namespace starlock::test
