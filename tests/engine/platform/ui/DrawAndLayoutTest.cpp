// What the UI draws (and what it leaves out), and layout groups placing children in order.

#include <functional>

#include "engine/CanvasGroup.hpp"
#include "engine/DrawList.hpp"
#include "engine/Graphics.hpp"
#include "engine/HorizontalLayoutGroup.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Text.hpp"
#include "engine/platform/ui/UiFixture.hpp"

namespace engine::test {
namespace {

// Checks what the UI adds to the draw list and where layout groups put their children. The helper
// here collects a frame and keeps the commands on layer 100 in their drawing order, so a test can
// index them directly. Drawing tests read colours, rectangles and clip pairs from those commands.
// Layout tests run a frame first and then read world rectangles, because groups place their
// children while frames run. A counter on the group tells frames that placed children from frames
// that did not.
std::vector<DrawCommand> UiCommands() {
    DrawList list;
    Graphics::CollectFrame(list);
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : list.commands())
        if (c.layer == 100) out.push_back(c);
    return out;
}

TEST_F(UiTest, DrawsVisibleGraphicsInCanvasOrderWithGroupAlpha) {
    // Top comes first in the hierarchy but has the higher sorting order, so it must be drawn last.
    // Hidden is inactive and Empty has a fill of 0, and neither may add a command.
    Build(R"([
      {"name": "Top", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}}, {"type": "RectTransform"}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 80]}},
                       {"type": "Text", "fields": {"text": "Level 3", "fontSize": 40, "alignment": 4, "color": [1, 1, 0, 1]}}]}]},
      {"name": "Bottom", "components": [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "CanvasGroup", "fields": {"alpha": 0.5}}],
       "children": [
         {"name": "Bar", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 20]}},
                                        {"type": "Image", "fields": {"color": [0, 1, 0, 1], "type": 1, "fillAmount": 0.25}}]},
         {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
         {"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"type": 1, "fillAmount": 0}}]}]}
    ])");
    auto cmds = UiCommands();
    // An assertion that stops the test, since the lines below index into the list.
    ASSERT_EQ(cmds.size(), 2u);
    // The bottom canvas first: its bar, at half alpha, a quarter filled.
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Rect);
    // The image's own alpha of 1 is multiplied by the 0.5 of the group on its canvas.
    EXPECT_EQ(cmds[0].color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(cmds[0].fill, 0.25f);
    // The bar is centred on a 1920 wide canvas: 960 - 100 = 860. Its rectangle keeps the full 200
    // width, and the quarter fill travels separately instead of narrowing it to 50.
    EXPECT_EQ(cmds[0].dst.x, 860);
    EXPECT_EQ(cmds[0].dst.w, 200);
    // Then the label with the default font.
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(cmds[1].text, "Level 3");
    EXPECT_EQ(cmds[1].fontSize, 40);
    EXPECT_EQ(cmds[1].align, TextAlign::MiddleCenter);
    ASSERT_TRUE(cmds[1].font);
    EXPECT_EQ(cmds[1].font->path, "fonts/DejaVuSans.ttf");

    // Each of these two changes silences one canvas: a group alpha of 0 drops the bar, and the
    // inactive label is not drawn.
    Get<CanvasGroup>("Bottom")->alpha = 0;
    Obj("Top/Label")->SetActive(false);
    EXPECT_TRUE(UiCommands().empty());
}

TEST_F(UiTest, ScrollViewClipsItsContent) {
    Build(R"([{"name": "C", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "View", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}}, {"type": "ScrollRect"}],
        "children": [{"name": "Row", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 600]}}, {"type": "Image"}]}]}]}])");
    auto cmds = UiCommands();
    // The row has to sit between a push and its matching pop, or the clip would miss it or leak
    // into whatever is drawn next.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::ClipPush);
    // The clip takes the height of the view, 200, and not the 600 of the row inside it.
    EXPECT_EQ(cmds[0].dst.h, 200);
    EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::Rect);
    EXPECT_EQ(cmds[2].kind, DrawCommand::Kind::ClipPop);
    // Outside the view the row is not hit either.
    EXPECT_EQ(NameAt({960, 540}), "Row");
    // The view covers y 440 to 640 and the row 240 to 840, so y 320 lies on the row's rectangle
    // but outside the view.
    EXPECT_EQ(NameAt({960, 320}), "(none)");
}

TEST_F(UiTest, LayoutGroupsPlaceActiveChildrenInSiblingOrder) {
    // List is pinned by anchors and pivot to the canvas's top left corner, so its children's world
    // positions equal their offsets inside it. Gone is inactive and 999 high, so counting it by
    // mistake would push B far down.
    Build(R"([{"name": "C", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "List", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 100]}},
          {"type": "VerticalLayoutGroup", "fields": {"spacing": 10, "padding": {"left": 5, "top": 20}, "sizeToContent": true}}],
        "children": [
          {"name": "A", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}}]},
          {"name": "Gone", "active": false, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 999]}}]},
          {"name": "B", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [120, 30]}}]}]},
        {"name": "Row", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [500, 100]}},
          {"type": "HorizontalLayoutGroup", "fields": {"spacing": 20, "childAlignment": 4, "childControlHeight": true}}],
        "children": [
          {"name": "X", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40]}}]},
          {"name": "Y", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40]}}]}]}]}])");
    Run(1);
    Rect a = Get<RectTransform>("C/List/A")->WorldRect();
    Rect b = Get<RectTransform>("C/List/B")->WorldRect();
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(b.x, 5);
    EXPECT_EQ(b.y, 20 + 50 + 10);
    EXPECT_EQ(b.w, 120);
    // sizeToContent replaces the stored height of 100 with the top padding, both active children
    // and the one gap between them: 110.
    EXPECT_EQ(Get<RectTransform>("C/List")->Size().y, 20 + 50 + 10 + 30);

    // Centred in a 500 wide row: 100 + 20 + 100 = 220 wide, starting 140 in; full height.
    Rect row = Get<RectTransform>("C/Row")->WorldRect();
    Rect x = Get<RectTransform>("C/Row/X")->WorldRect();
    Rect y = Get<RectTransform>("C/Row/Y")->WorldRect();
    EXPECT_EQ(x.x, row.x + 140);
    // Y follows X's 100 width and the spacing of 20: 140 + 100 + 20 = 260.
    EXPECT_EQ(y.x, row.x + 260);
    // childControlHeight stretches X from its own 40 to the row's 100, which is why its top also
    // meets the row's top.
    EXPECT_EQ(x.h, 100);
    EXPECT_EQ(x.y, row.y);

    // Moving a child first in the sibling order moves it first in the row.
    Obj("C/Row/Y")->transform()->SetSiblingIndex(0);
    Run(1);
    // Both children are 100 wide, so the first slot is still 140 in. Only its occupant has
    // changed.
    EXPECT_EQ(Get<RectTransform>("C/Row/Y")->WorldRect().x, row.x + 140);
}

TEST_F(UiTest, LayoutGroupsPlaceAgainOnlyWhenWhatTheyPlaceFromChanges) {
    Build(R"([{"name": "C", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Row", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [500, 100]}},
          {"type": "HorizontalLayoutGroup", "fields": {"spacing": 20}}],
        "children": [
          {"name": "X", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40]}},
                                       {"type": "Text", "fields": {"text": "0"}}]},
          {"name": "Y", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 40]}}]}]}]}])");
    Run(1);
    auto* group = Obj("C/Row")->GetComponent<HorizontalLayoutGroup>();
    auto* x = Get<RectTransform>("C/Row/X");
    const float left = Get<RectTransform>("C/Row")->WorldRect().x;
    // Measured from the row's left edge, which stays put throughout the test. X starts at 100 wide
    // with a spacing of 20, so Y begins at 120.
    auto yAt = [&] { return Get<RectTransform>("C/Row/Y")->WorldRect().x - left; };
    ASSERT_EQ(yAt(), 120);

    // Frames in which nothing changes place nothing, and neither does a new text: labels keep
    // the size their rectangle gives them.
    int count = group->layoutCount();
    Get<Text>("C/Row/X")->text = "12345";
    Run(5);
    EXPECT_EQ(group->layoutCount(), count);

    // The cases run in order on one scene, and each starts from what the one before left behind,
    // so reordering or removing a row changes the later numbers.
    struct Case {
        const char* what;
        std::function<void()> change;
        float yAfter;
    };
    // X grows to 150, so Y moves to 150 + 20 = 170. Without spacing it sits at 150, at 0 while X
    // is hidden, and at 150 once X is back. The new child W, 50 wide and placed first, moves it to
    // 50 + 150 = 200.
    const Case cases[] = {
        {"a child grows",
         [&] {
             x->sizeDelta = {150, 40};
         },
         170},
        {"the group's spacing", [&] { group->spacing = 0; }, 150},
        {"a child is hidden", [&] { Obj("C/Row/X")->SetActive(false); }, 0},
        {"it is shown again", [&] { Obj("C/Row/X")->SetActive(true); }, 150},
        {"a child moved by hand is put back",
         [&] {
             x->anchoredPosition = {999, 999};
         },
         150},
        {"a new first child",
         [&] {
             GameObject* w = GameObject::Create("W", Obj("C/Row")->transform());
             w->AddComponent<RectTransform>()->sizeDelta = {50, 40};
             // Index 0 puts W ahead of X. Left behind Y, it would not move Y at all.
             w->transform()->SetSiblingIndex(0);
         },
         200},
    };
    for (const Case& c : cases) {
        // Taken again just before the change, so the increase belongs to this case alone.
        count = group->layoutCount();
        c.change();
        Run(1);
        EXPECT_GT(group->layoutCount(), count) << c.what;
        EXPECT_EQ(yAt(), c.yAfter) << c.what;
        count = group->layoutCount();
        // Two quiet frames show that the group does not take its own placement for a new change,
        // which would make it place again in every frame.
        Run(2);
        EXPECT_EQ(group->layoutCount(), count) << c.what << ": placed again without a change";
    }
}

}  // namespace
}  // namespace engine::test
