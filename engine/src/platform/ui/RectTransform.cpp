/*
 * Computes the size and screen placement of UI rectangles from anchors, pivot, size delta and the
 * parent chain. Size and WorldFrame recurse upwards until they meet a root canvas or an object
 * whose parent has no RectTransform, where the reference screen takes over. LocalRect is measured
 * from the pivot with y up, and WorldRect joins it with the frame to give a y-down screen
 * rectangle. Only the parent link and the root canvas flag are cached.
 */
#include "engine/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.hpp"
#include "engine/GameObject.hpp"

namespace engine {
namespace {
constexpr Vector2 kScreen{static_cast<float>(DrawList::kReferenceWidth),
                          static_cast<float>(DrawList::kReferenceHeight)};

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

void RectTransform::Refresh() const {
    const std::uint64_t components = GameObject::ComponentsStamp(), hierarchy = Transform::HierarchyStamp();
    // Both stamps must match: adding a component can change the answer just as moving an object to
    // another parent can.
    if (components == _componentsStamp && hierarchy == _hierarchyStamp) return;
    _componentsStamp = components;
    _hierarchyStamp = hierarchy;
    Transform* p = transform() ? transform()->parent() : nullptr;
    // Only the direct parent is asked; a plain object in between makes the screen the reference.
    _parentRect = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    auto* canvas = GetComponent<Canvas>();
    _coversScreen = canvas && canvas->isRootCanvas();
}

RectTransform* RectTransform::parentRect() const {
    Refresh();
    return _parentRect;
}

Vector2 RectTransform::Size() const {
    if (CoversScreen()) return kScreen;
    RectTransform* parent = parentRect();
    Vector2 ps = parent ? parent->Size() : kScreen;
    // For a parent 200 wide, anchors 0 to 1 and a size delta of -20 give 180. Where both anchors
    // are equal, the size delta is the size itself.
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vector2 s = Size();
    // A 200 by 100 rect with a centred pivot gives {-100, -50, 200, 100}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

RectTransform::Frame RectTransform::WorldFrame() const {
    // Built in a y-up screen space (origin at the bottom-left), turned y-down at the end.
    Frame f;
    Vector3 ls = transform() ? transform()->localScale() : Vector3{1, 1, 1};
    float rot = transform() ? transform()->localEulerAngles().z : 0;
    // A root canvas fills the screen whatever its anchors say, and its own scale and rotation are
    // not applied.
    if (CoversScreen()) {
        f.origin = {pivot.x * kScreen.x, kScreen.y - pivot.y * kScreen.y};
        return f;
    }
    RectTransform* parent = parentRect();
    Frame pf;
    Rect pr;
    if (parent) {
        pf = parent->WorldFrame();
        pr = parent->LocalRect();
    } else {
        pf.origin = {0, kScreen.y};  // the screen's lower-left corner, y down
        pr = {0, 0, kScreen.x, kScreen.y};
    }
    Vector2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    Vector2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    Vector2 local = Lerp2(amin, amax, pivot) + anchoredPosition;
    // The offset is scaled by the parent's scale, not by its own: a local x of 30 under a parent
    // scale of 2 moves the origin by 60. Y is subtracted because the frame is y down.
    f.origin = {pf.origin.x + local.x * pf.scale.x, pf.origin.y - local.y * pf.scale.y};
    f.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
    // Angles above 180 become negative, so 350 adds -10 to the parent's rotation.
    float r = rot > 180 ? rot - 360 : rot;
    f.rotation = pf.rotation + r;
    return f;
}

Rect RectTransform::WorldRect() const {
    Frame f = WorldFrame();
    Rect lr = LocalRect();
    float x0 = f.origin.x + lr.x * f.scale.x;
    float x1 = f.origin.x + (lr.x + lr.w) * f.scale.x;
    float y0 = f.origin.y - (lr.y + lr.h) * f.scale.y;  // top edge on screen
    float y1 = f.origin.y - lr.y * f.scale.y;
    // A negative scale swaps the edges; taking the minimum and the absolute difference keeps the
    // width and height from going negative.
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// The reverse of Size for one axis: for a parent 200 wide with anchors 0 to 1, asking for 150
// stores -50. The anchors and the position stay as they are.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    RectTransform* parent = parentRect();
    Vector2 ps = parent ? parent->Size() : kScreen;
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * ps.x;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * ps.y;
}

}  // namespace engine
