// Selecting controls with the arrow keys and submitting with Return.

#include "engine/Button.hpp"
#include "engine/DrawList.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Graphic.hpp"
#include "engine/Graphics.hpp"
#include "engine/Slider.hpp"
#include "engine/platform/ui/UiFixture.hpp"

namespace engine::test {
namespace {

// Two buttons side by side above a slider; the event system starts on "Play".
const char* kScene = R"([
  {"name": "Events", "components": [{"type": "EventSystem", "fields": {"firstSelected": "#play"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
   "children": [
     {"id": "play", "name": "Play", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-150, 100]}}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Shop", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [150, 100]}}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Volume", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -100], "sizeDelta": [400, 40]}}, {"type": "Image"},
                                       {"type": "Slider", "fields": {"value": 0.5}}]}]}
])";

TEST_F(UiTest, ArrowsMoveTheSelectionAndReturnSubmits) {
    Build(kScene);
    int play = 0, shop = 0;
    Get<Button>("Canvas/Play")->AddListener([&] { ++play; });
    Get<Button>("Canvas/Shop")->AddListener([&] { ++shop; });
    Run(1);
    ASSERT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Play"));

    InputScript script = Script(
        "0.00 tap Return\n"        // Play
        "0.05 tap RightArrow\n"    // to Shop
        "0.10 tap Return\n"        // Shop
        "0.15 tap DownArrow\n"     // to the slider
        "0.20 tap RightArrow\n");  // the slider takes left and right itself
    Run(20, &script);
    EXPECT_EQ(play, 1);
    EXPECT_EQ(shop, 1);
    EXPECT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Volume"));
    EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Volume")->value, 0.6f);

    // A selected control that goes inactive is no longer selected.
    Obj("Canvas/Volume")->SetActive(false);
    Run(1);
    EXPECT_EQ(EventSystem::selectedGameObject(), nullptr);
}

TEST_F(UiTest, GamepadStickAndDpadMoveTheSelectionOneStepAPush) {
    Build(kScene);
    Run(1);
    ASSERT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Play"));
    auto push = [&](float h, float v, int frames) {
        Input::SetAxisSource("Horizontal", "gamepad", h);
        Input::SetAxisSource("Vertical", "gamepad", v);
        Run(frames);
    };
    push(1, 0, 10);  // held: one step, not one a frame
    EXPECT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Shop"));
    push(0.3f, 0, 2);  // a light touch is no push
    push(0, -1, 2);    // down
    EXPECT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Volume"));
    push(0, 0, 2);
    push(0.8f, 0, 10);  // the slider takes the push itself, once
    EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Volume")->value, 0.6f);
    push(0, 0, 2);
    push(1, 0, 2);
    EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Volume")->value, 0.7f);
}

// The selected control wears a frame, whatever kind of control it is (a slider's highlight
// tint shows on its handle only); an event system with a clear focus colour draws none.
TEST_F(UiTest, TheSelectedControlIsFramed) {
    Build(kScene);
    Run(1);
    auto frames = [] {
        DrawList list;
        Graphics::CollectFrame(list);
        std::vector<Rect> out;
        const Color want = EventSystem::current()->focusColor;
        for (const auto& c : list.commands())
            if (c.kind == DrawCommand::Kind::Rect && c.color.r == want.r && c.color.g == want.g &&
                c.color.b == want.b)
                out.push_back(c.dst);
        return out;
    };
    auto around = [](const std::vector<Rect>& sides, Rect r) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Rect& s : sides)
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x + s.w),
            y1 = std::max(y1, s.y + s.h);
        return x0 < r.x && y0 < r.y && x1 > r.x + r.w && y1 > r.y + r.h;
    };
    std::vector<Rect> sides = frames();
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_TRUE(around(sides, Get<Button>("Canvas/Play")->rectTransform()->WorldRect()));
    EventSystem::SetSelectedGameObject(Obj("Canvas/Volume"));
    sides = frames();
    ASSERT_EQ(sides.size(), 4u);
    EXPECT_TRUE(around(sides, Get<Slider>("Canvas/Volume")->rectTransform()->WorldRect()));
    EventSystem::current()->focusColor.a = 0;
    EXPECT_TRUE(frames().empty());
    EventSystem::current()->focusColor.a = 1;
    EventSystem::SetSelectedGameObject(nullptr);
    EXPECT_TRUE(frames().empty());
}

// The mouse resting on a control that can be pressed lights it up as the focus does; a finger
// has no hover, and a control that cannot be pressed keeps its disabled look.
TEST_F(UiTest, AControlUnderTheMouseIsHighlighted) {
    Build(kScene);
    Run(1);
    EventSystem::SetSelectedGameObject(nullptr);
    auto* shop = Get<Button>("Canvas/Shop");
    const Rect r = shop->rectTransform()->WorldRect();
    const Vector2 over{r.x + r.w / 2, r.y + r.h / 2};
    auto tintAfter = [&](PointerAction move) {
        Input::QueuePointer(move);
        Run(1);
        DrawList list;
        Graphics::CollectFrame(list);
        return shop->GetComponent<Graphic>()->tint;
    };
    const Color lit = shop->highlightedColor;
    EXPECT_EQ(tintAfter({PointerAction::Kind::Move, over, {}}), lit) << "mouse over";
    EXPECT_EQ(tintAfter({PointerAction::Kind::Move, {5, 5}, {}}), Color::white()) << "mouse moved away";
    EXPECT_EQ(tintAfter({PointerAction::Kind::Move, over, {}, true}), Color::white()) << "a finger";
    shop->interactable = false;
    EXPECT_EQ(tintAfter({PointerAction::Kind::Move, over, {}}), shop->disabledColor) << "cannot be pressed";
}

TEST_F(UiTest, WithoutAnEventSystemKeysNeverReachButtons) {
    Build(R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
              "children": [{"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}])");
    int clicks = 0;
    Get<Button>("Canvas/Pause")->AddListener([&] { ++clicks; });
    InputScript script = Script("0 tap RightArrow\n0.05 tap Return\n");
    Run(10, &script);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::selectedGameObject(), nullptr);
}

// A settings-like column: a wide slider, a small switch under its right end, and a button lower
// down under its right half. Down from the slider reaches the switch first, then the button; Up
// from the button goes straight back to the slider.
TEST_F(UiTest, DownFromAWideControlReachesWhatSitsUnderAnyPartOfIt) {
    Build(R"([
  {"name": "Events", "components": [{"type": "EventSystem", "fields": {"firstSelected": "#volume"}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
   "children": [
     {"id": "volume", "name": "Volume", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 100], "sizeDelta": [400, 40]}}, {"type": "Image"},
                                       {"type": "Slider", "fields": {"value": 0.5}}]},
     {"name": "Switch", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [180, 40], "sizeDelta": [40, 40]}}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Keys", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [100, -50], "sizeDelta": [100, 100]}}, {"type": "Image"}, {"type": "Button"}]}]}
])");
    Run(1);
    ASSERT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Volume"));
    InputScript down = Script("0.00 tap DownArrow\n");
    Run(3, &down);
    EXPECT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Switch"));
    InputScript again = Script("0.00 tap DownArrow\n");
    Run(3, &again);
    EXPECT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Keys"));
    InputScript up = Script("0.00 tap UpArrow\n");  // the slider is over the button too
    Run(3, &up);
    EXPECT_EQ(EventSystem::selectedGameObject(), Obj("Canvas/Volume"));
}

}  // namespace
}  // namespace engine::test
