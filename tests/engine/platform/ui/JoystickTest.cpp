// The on-screen joystick offers axis values that add up with the keys, and stays out of sight
// until the first touch of the run or the first mouse press in its scene (or it is asked to show).

#include "engine/Asset.hpp"
#include "engine/Graphics.hpp"
#include "engine/RenderModule.hpp"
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
        Input::QueuePointer({PointerAction::Kind::Down, {200, 880}, {}, true});
        Input::QueuePointer({PointerAction::Kind::Move, c.to, {}, true});
        // The joystick offers its value during a frame; the axis reads it from the next one.
        Run(2);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        EXPECT_TRUE(Get<VirtualJoystick>("Canvas/Stick")->isHeld());

        Input::QueuePointer({PointerAction::Kind::Up, c.to, {}, true});
        Run(2);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.rightKey ? 1.0f : 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
        Input::SetKey(KeyCode::RightArrow, false);
    }
}

TEST_F(UiTest, DisablingAHeldJoystickReleasesItsAxis) {
    Build(kScene);
    Input::QueuePointer({PointerAction::Kind::Down, {200, 880}, {}, true});
    Input::QueuePointer({PointerAction::Kind::Move, {300, 880}, {}, true});
    Run(2);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Obj("Canvas/Stick")->SetActive(false);
    Run(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(UiTest, JoystickShowsFromThePressThatFirstReachesItsSceneOrWhenAlwaysVisible) {
    auto drawn = [] {
        DrawList frame;
        Graphics::CollectFrame(frame);
        int n = 0;
        for (const auto& c : frame.commands())
            if (c.texture && c.texture->path.find("ui_joystick_base") != std::string::npos) ++n;
        return n;
    };
    Assets::SetRoot(STARLOCK_ASSET_DIR);  // the joystick's own sprites
    RenderModule::InstallLoaders();
    struct Case {
        const char* what;
        bool always, touch;
    };
    for (const Case& c :
         {Case{"mouse", false, false}, Case{"touch", false, true}, Case{"always visible", true, false}}) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        Build(kScene);
        auto* stick = Get<VirtualJoystick>("Canvas/Stick");
        stick->alwaysVisible = c.always;
        Run(2);
        // Keys and a mouse that only moves: a keyboard player never sees it.
        Input::QueuePointer({PointerAction::Kind::Move, {200, 880}, {}});
        Run(1);
        EXPECT_EQ(drawn(), c.always ? 1 : 0);
        EXPECT_EQ(stick->IsShown(), c.always);
        // The first press shows it, and a press on it takes it and drags the knob.
        Input::QueuePointer({PointerAction::Kind::Down, {200, 880}, {}, c.touch});
        Input::QueuePointer({PointerAction::Kind::Move, {300, 880}, {}, c.touch});
        Run(2);
        EXPECT_TRUE(stick->isHeld());
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
        EXPECT_EQ(drawn(), 1);
        Input::QueuePointer({PointerAction::Kind::Up, {300, 880}, {}, c.touch});
        Run(2);
        EXPECT_EQ(drawn(), 1) << "it stays once shown";
        Destroy(Obj("Canvas"));
        Run(1);
        // The next scene's joystick: a touch player keeps it for the run; after a mouse it waits
        // for the next press, so that clicking through the menus never puts it over the play of
        // a keyboard player.
        Build(kScene);
        Run(1);
        EXPECT_EQ(Get<VirtualJoystick>("Canvas/Stick")->IsShown(), c.touch || false) << "next scene";
        Destroy(Obj("Canvas"));
        Run(1);
    }
}

}  // namespace
}  // namespace engine::test
