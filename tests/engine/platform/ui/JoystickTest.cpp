// The on-screen joystick offers axis values that add up with the keys.

#include "engine/VirtualJoystick.hpp"
#include "engine/platform/ui/UiFixture.hpp"

namespace engine::test {
namespace {

// A 200x200 joystick centred at (200, 880): radius 100, no dead zone.
const char* kScene = R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [{"name": "Stick", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200], "sizeDelta": [200, 200]}},
     {"type": "VirtualJoystick", "fields": {"deadZone": 0}}]}]}])";

TEST_F(UiTest, JoystickOffersTheAxisAddsUpWithKeysAndReleasesToZero) {
    Build(kScene);
    struct Case {
        const char* what;
        Vector2 to;
        bool rightKey;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {"held past the rim is clamped to 1", {400, 880}, false, 1, 0},
        {"half left", {150, 880}, false, -0.5f, 0},
        {"half left plus the right arrow", {150, 880}, true, 0.5f, 0},
        {"half up (screen y grows down)", {200, 830}, false, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::SetKey(KeyCode::RightArrow, c.rightKey);
        Input::QueuePointer({PointerAction::Kind::Down, {200, 880}, {}});
        Input::QueuePointer({PointerAction::Kind::Move, c.to, {}});
        // The joystick offers its value during a frame; the axis reads it from the next one.
        Run(2);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        EXPECT_TRUE(Get<VirtualJoystick>("Canvas/Stick")->isHeld());

        Input::QueuePointer({PointerAction::Kind::Up, c.to, {}});
        Run(2);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.rightKey ? 1.0f : 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
        Input::SetKey(KeyCode::RightArrow, false);
    }
}

TEST_F(UiTest, DisablingAHeldJoystickReleasesItsAxis) {
    Build(kScene);
    Input::QueuePointer({PointerAction::Kind::Down, {200, 880}, {}});
    Input::QueuePointer({PointerAction::Kind::Move, {300, 880}, {}});
    Run(2);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Obj("Canvas/Stick")->SetActive(false);
    Run(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace engine::test
