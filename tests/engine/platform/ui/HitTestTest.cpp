// Which object the pointer hits, through sorted and nested canvases and canvas groups.

#include <functional>

#include "core/World.hpp"
#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/platform/ui/UiFixture.hpp"

namespace engine::test {
namespace {

// Two root canvases: "Front" is first in the hierarchy but sorts above "Back". Under the
// screen centre lie, bottom to top: Back's full-screen Backdrop, Back's Under button, Front's
// Cover (in a canvas group) and, when switched on, a nested sorted canvas's Popup.
const char* kScene = R"([
  {"name": "Front", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}, {"type": "RectTransform"}],
   "children": [
     {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                      {"type": "CanvasGroup"}],
      "children": [
        {"name": "Inner", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                         {"type": "CanvasGroup"}],
         "children": [
           {"name": "Cover", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}}, {"type": "Image"}]}]}]}]},
  {"name": "Back", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "RectTransform"}],
   "children": [
     {"name": "Backdrop", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                         {"type": "Image"}]},
     {"name": "Under", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Sorted", "active": false,
      "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                     {"type": "Canvas", "fields": {"sortingOrder": 10, "overrideSorting": true}}],
      "children": [{"name": "Popup", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [50, 50]}}, {"type": "Image"}]}]}]}
])";

// One row of the table: a change made to a freshly built scene, a screen point with y running down
// from the top, and the name of the object that must be hit there.
struct HitCase {
    const char* what;
    std::function<void()> change;
    Vector2 point;
    const char* expected;
};

TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndScale) {
    Build(R"([{"name": "C", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
               "children": [{"name": "Box", "components": [{"type": "RectTransform", "fields": {
                   "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-20, 30], "sizeDelta": [200, 100]}}],
                 "children": [{"name": "Fill", "scale": [0.5, 0.5], "components": [{"type": "RectTransform", "fields": {
                   "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}}]}]}]}])");
    Rect box = Get<RectTransform>("C/Box")->WorldRect();
    // Anchors and pivot are both at the bottom right corner, so the offset of -20, 30 sets the box
    // 20 in from the right edge and 30 up from the bottom: x 1700, y 950. Anchored positions count
    // y upwards, world rectangles downwards.
    EXPECT_EQ(box.x, 1920 - 20 - 200);
    EXPECT_EQ(box.y, 1080 - 30 - 100);
    EXPECT_EQ(box.w, 200);
    EXPECT_EQ(box.h, 100);
    // Stretched with a 10 px margin, then halved about its centre.
    Rect fill = Get<RectTransform>("C/Box/Fill")->WorldRect();
    // Anchors at both corners make the size relative to the parent: 200 - 20 = 180 and 100 - 20 =
    // 80. The scale of 0.5 then gives 90 by 40.
    EXPECT_EQ(fill.w, 90);
    EXPECT_EQ(fill.h, 40);
    EXPECT_EQ(fill.x + fill.w / 2, box.x + box.w / 2);
    EXPECT_EQ(fill.y + fill.h / 2, box.y + box.h / 2);
}

TEST_F(UiTest, HitTestingFollowsCanvasOrderGroupsAndActivity) {
    const Vector2 centre{960, 540};
    // Cover lies inside both Panel and Inner, so either group can let the pointer through to
    // Under. The point 10, 10 is clear of Cover and Under, which leaves the backdrop. Popup's
    // parent canvas sorts at 0, but its own canvas overrides that with 10 and so beats Front's 5.
    const HitCase cases[] = {
        {"higher sorting order wins over hierarchy order", [] {}, centre, "Cover"},
        {"outside every control the backdrop is hit", [] {}, {10, 10}, "Backdrop"},
        {"a group that does not block lets the pointer through",
         [] { Get<CanvasGroup>("Front/Panel")->blocksRaycasts = false; }, centre, "Under"},
        {"a nested group that does not block lets the pointer through",
         [] { Get<CanvasGroup>("Front/Panel/Inner")->blocksRaycasts = false; }, centre, "Under"},
        {"ignoring parent groups restores blocking",
         [] {
             // Panel stops blocking here, which alone would give Under as in the earlier case. The
             // next line cuts Inner off from that setting, so Cover is hit again.
             Get<CanvasGroup>("Front/Panel")->blocksRaycasts = false;
             Get<CanvasGroup>("Front/Panel/Inner")->ignoreParentGroups = true;
         },
         centre, "Cover"},
        {"a fully transparent group still blocks", [] { Get<CanvasGroup>("Front/Panel")->alpha = 0; }, centre,
         "Cover"},
        {"an inactive branch is not hit", [] { Obj("Front/Panel")->SetActive(false); }, centre, "Under"},
        {"a graphic that is no raycast target is skipped",
         [] { Get<Image>("Front/Panel/Inner/Cover")->raycastTarget = false; }, centre, "Under"},
        {"a nested canvas with its own sorting order goes on top",
         [] { Obj("Back/Sorted")->SetActive(true); }, centre, "Popup"},
        {"a disabled root canvas is not hit", [] { Get<Canvas>("Front")->SetEnabled(false); }, centre,
         "Under"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene, so no change carries over and the rows can stand in any
        // order. The roots are copied because the loop destroys them.
        for (Transform* r : std::vector<Transform*>(_engine->world().roots())) Destroy(r->gameObject());
        _engine->world().EndFrame();
        Build(kScene);
        c.change();
        // Hit testing runs straight after the change with no frame in between, so it has to see
        // the new state at once.
        EXPECT_EQ(NameAt(c.point), c.expected);
    }
}

TEST_F(UiTest, PointerClickReachesOnlyTheTopmostInteractableButton) {
    Build(kScene);
    int clicks = 0;
    Get<Button>("Back/Under")->AddListener([&] { ++clicks; });
    // A drag that starts and ends at the same point is a plain press and release.
    InputScript script = Script("0 drag 960 540 960 540 0\n");
    Run(2, &script);
    EXPECT_EQ(clicks, 0) << "the cover on the front canvas takes the press";

    Get<CanvasGroup>("Front/Panel")->blocksRaycasts = false;
    // The pointer moves 5 pixels between press and release. Under spans x 860 to 1060, so both
    // ends are on the button and it still counts as a click.
    script = Script("0 drag 960 540 965 540 0\n");
    Run(2, &script);
    EXPECT_EQ(clicks, 1);

    // A press that is released outside the button does not click.
    script = Script("0 drag 960 540 1500 900 0.1\n");
    // The drag lasts 0.1 s, or six frames of 1/60 s, so twelve frames are enough to include the
    // release.
    Run(12, &script);
    EXPECT_EQ(clicks, 1);

    // A canvas group that is not interactable switches the button off.
    Get<CanvasGroup>("Front/Panel")->interactable = true;
    // The group sits on the button's own object, and the button's own interactable flag is left
    // alone. Panel still lets the pointer through from the step above, so it is this group, and
    // not the cover, that keeps the count at 1.
    Obj("Back/Under")->AddComponent<CanvasGroup>()->interactable = false;
    script = Script("0 drag 960 540 960 540 0\n");
    Run(2, &script);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
