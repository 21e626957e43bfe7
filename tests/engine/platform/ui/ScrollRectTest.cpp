// Dragging a scroll view, its inertia after release, and presses that become drags.

#include "engine/Button.hpp"
#include "engine/RectTransform.hpp"
#include "engine/ScrollRect.hpp"
#include "engine/platform/ui/UiFixture.hpp"

namespace engine::test {
namespace {

// A 400x400 view at the screen centre (y 340..740) over a 1200 px tall list, top-aligned.
std::string ScrollScene(const std::string& scrollFields) {
    // The fields are spliced in as raw JSON, so the caller must pass a complete object, braces
    // included; its "#content" names the child by its id. The content is pinned to the view's top
    // edge and 800 px of it are hidden (1200 - 400), so anchoredPosition.y runs from 0 at the top
    // of the list to 800 at its end.
    return R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "View", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}}, {"type": "Image"},
                      {"type": "ScrollRect", "fields": )" +
           scrollFields + R"(}],
        "children": [{"id": "content", "name": "Content", "components": [{"type": "RectTransform", "fields": {
                         "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1200]}}],
          "children": [{"name": "Item", "components": [{"type": "RectTransform", "fields": {
                           "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]}},
                         {"type": "Image"}, {"type": "Button"}]}]}]}]}])";
}

class ScrollRectTest : public UiTest {
protected:
    // Call this before touching the members below: it builds the scene and then looks the pointers
    // up in it.
    void Make(const std::string& fields) {
        Build(ScrollScene(fields));
        scroll = Get<ScrollRect>("Canvas/View");
        content = Get<RectTransform>("Canvas/View/Content");
        Get<Button>("Canvas/View/Content/Item")->AddListener([this] { ++itemClicks; });
    }
    // Borrowed from the built scene; null until Make has run.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int itemClicks = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentThenInertiaCarriesItAndSlowsDown) {
    Make(R"({"content": "#content", "horizontal": false, "movementType": 2})");
    // Up by 300 px over 0.25 s, starting on the first item.
    InputScript script = Script("0 drag 960 360 960 60 0.25\n");
    // The drag takes 15 frames at 60 a second; the two extra ones let the release take effect.
    Run(17, &script);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(itemClicks, 0) << "a press that turned into a drag does not click";
    float released = content->anchoredPosition.y;
    // Screen y grows down but anchoredPosition.y grows up, so 360 to 60 adds 300. Coasting may
    // already have added more by this frame.
    EXPECT_GE(released, 300.0f);
    // The pointer moved at 300 / 0.25 = 1200 px/s; half of that leaves room for smoothing and
    // slowing.
    EXPECT_GT(scroll->velocity.y, 600.0f);
    EXPECT_EQ(scroll->velocity.x, 0.0f);
    EXPECT_EQ(content->anchoredPosition.x, 0.0f);

    float before = released, speed = scroll->velocity.y;
    Run(5);
    EXPECT_GT(content->anchoredPosition.y, before) << "coasting after release";
    EXPECT_LT(scroll->velocity.y, speed) << "and slowing down";

    // Ten seconds of coasting. The speed must reach exactly zero, not just fade, or the content
    // would keep creeping.
    Run(600);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    // Clamped: the list stops with its bottom edge on the view's bottom edge at most.
    EXPECT_LE(content->anchoredPosition.y, 800.0f);
    float rest = content->anchoredPosition.y;
    Run(10);
    EXPECT_EQ(content->anchoredPosition.y, rest);
    // 1 is the top of the list and 0 its end: resting at 200 would give 1 - 200 / 800 = 0.75.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - rest / 800.0f);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsWhereTheDragEnded) {
    Make(R"({"content": "#content", "horizontal": false, "inertia": false})");
    InputScript script = Script("0 drag 960 500 960 300 0.2\n");
    Run(30, &script);
    // The full 500 - 300 = 200 px arrive, so the distance needed to start the drag is not lost.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200.0f);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticViewSpringsBackAfterBeingPulledPastItsEdge) {
    Make(R"({"content": "#content", "horizontal": false, "movementType": 1})");
    InputScript script = Script("0 drag 960 400 960 700 0.2\n");  // pulls the top edge down
    // Just past the 12 frames of the drag, so the pull is measured before the spring has brought
    // the content back. Undamped it would stand at -300.
    Run(13, &script);
    EXPECT_LT(content->anchoredPosition.y, 0.0f);
    EXPECT_GT(content->anchoredPosition.y, -300.0f) << "the pull is damped";
    Run(120);
    // The edge is found through screen rectangles, so it is met to float rounding.
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(ScrollRectTest, ShortPressOnAnItemStillClicksIt) {
    Make(R"({"content": "#content", "horizontal": false})");
    // The pointer travels 5 px (4 across, 3 down), and none of it may reach the content.
    InputScript script = Script("0 drag 960 380 964 383 0.05\n");  // under the drag threshold
    Run(6, &script);
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
    Make(R"({"content": "#content", "horizontal": false})");
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // The position changes at once, with no frame run in between: (1 - 0) * 800 = 800, and for 0.5
    // it is 400.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400.0f);
}

}  // namespace
}  // namespace engine::test
