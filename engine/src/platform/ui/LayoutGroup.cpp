/*
 * Places the active children of a group in a row or a column, with padding, spacing and alignment.
 * ApplyLayout asks Dirty whether anything has changed since the last pass, then measures the
 * children, fits the group to them if asked, and writes their anchors, sizes and positions. What
 * it wrote stays in _placed and the inputs it used in _inputs, and the next Dirty call compares
 * against both. One routine serves both directions by working with a main and a cross axis.
 */
#include "engine/LayoutGroup.hpp"

#include <algorithm>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/RectTransform.hpp"
#include "platform/ui/UiModule.hpp"

namespace engine {

void LayoutGroup::OnEnable() {
    ui::UiModule::Enlist(ui::Driven::Layout, this);
}

void LayoutGroup::OnDisable() {
    ui::UiModule::Delist(ui::Driven::Layout, this);
}

LayoutGroup::Inputs LayoutGroup::Current(const RectTransform& rt) const {
    Inputs in;
    in.padding = padding;
    in.spacing = spacing;
    in.childAlignment = childAlignment;
    in.childControlWidth = childControlWidth;
    in.childControlHeight = childControlHeight;
    in.sizeToContent = sizeToContent;
    in.reverseArrangement = reverseArrangement;
    in.size = rt.Size();
    // The stamps come from static functions and are not tied to this group, so a change elsewhere
    // can also cause a new pass.
    in.hierarchyStamp = Transform::HierarchyStamp();
    in.componentsStamp = GameObject::ComponentsStamp();
    in.activityStamp = GameObject::ActivityStamp();
    return in;
}

bool LayoutGroup::Dirty(const RectTransform& rt) const {
    if (!_laidOut) return true;
    const Inputs in = Current(rt);
    const Inputs& was = _inputs;
    auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
    // Has to come before the loop over _placed: the stored child pointers are followed only once
    // the stamps show the same set of children.
    if (in.hierarchyStamp != was.hierarchyStamp || in.componentsStamp != was.componentsStamp ||
        in.activityStamp != was.activityStamp)
        return true;  // the children may differ
    if (!same(in.size, was.size) || in.spacing != was.spacing || in.childAlignment != was.childAlignment ||
        in.childControlWidth != was.childControlWidth || in.childControlHeight != was.childControlHeight ||
        in.sizeToContent != was.sizeToContent || in.reverseArrangement != was.reverseArrangement ||
        in.padding.left != was.padding.left || in.padding.right != was.padding.right ||
        in.padding.top != was.padding.top || in.padding.bottom != was.padding.bottom)
        return true;
    // A child changed by someone else (its size, pivot or placement) is placed again.
    for (const Placed& p : _placed) {
        const RectTransform* c = p.rt;
        if (!same(c->anchorMin, p.anchorMin) || !same(c->anchorMax, p.anchorMax) ||
            !same(c->sizeDelta, p.sizeDelta) || !same(c->anchoredPosition, p.anchoredPosition) ||
            !same(c->pivot, p.pivot))
            return true;
    }
    return false;
}

void LayoutGroup::ApplyLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (!Dirty(*rt)) return;
    const int a = axis();  // main axis
    const int b = 1 - a;   // cross axis
    // One list for the children, their sizes and what is written into them (one allocation the
    // first time, room for every child).
    std::vector<Placed>& children = _placed;
    children.clear();
    children.reserve(transform()->children().size());
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        // Only the child's own active flag counts, so a layout under an inactive parent still
        // includes its active children.
        if (!go->activeSelf()) continue;
        if (auto* c = go->GetComponent<RectTransform>()) children.push_back({c, {}, {}, {}, {}, {}, {}});
    }
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    auto at = [](Vector2 v, int i) { return i == 0 ? v.x : v.y; };
    auto put = [](Vector2& v, int i, float x) { (i == 0 ? v.x : v.y) = x; };
    const float padMain = a == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float padCross = a == 0 ? padding.top + padding.bottom : padding.left + padding.right;
    const float n = static_cast<float>(children.size());

    // Sizes first: what each child measures now, or its share when the group controls it.
    float total = 0;
    Vector2 own = rt->Size();
    bool controlMain = a == 0 ? childControlWidth : childControlHeight;
    bool controlCross = a == 0 ? childControlHeight : childControlWidth;
    for (Placed& p : children) {
        Vector2 s = p.rt->Size();
        // Equal shares of what padding and gaps leave: a group 340 wide with padding 10 + 10,
        // spacing 10 and three children gives (340 - 20 - 20) / 3 = 100 each. If nothing is left,
        // the share is 0, not negative.
        if (controlMain && n > 0) put(s, a, std::max(0.0f, (at(own, a) - padMain - spacing * (n - 1)) / n));
        if (controlCross) put(s, b, std::max(0.0f, at(own, b) - padCross));
        p.size = s;
        total += at(s, a);
    }
    // Gaps lie only between children, so n children have n - 1 of them.
    if (n > 1) total += spacing * (n - 1);
    // Left out when the group controls the main size: the children's sizes then come from the
    // group's, and fitting the group to them would be circular.
    if (sizeToContent && !controlMain) {
        rt->SetSizeWithCurrentAnchors(a, total + padMain);
        // Read again because the alignment below must use the new size.
        own = rt->Size();
    }

    // The alignment counts row by row, three to a row: 5 gives column 2 and row 1, which is right
    // and middle.
    const int col = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(childAlignment) / 3;  // 0 upper, 1 middle, 2 lower
    const float innerW = own.x - padding.left - padding.right;
    const float innerH = own.y - padding.top - padding.bottom;
    // Offsets from the group's top-left corner, x right and y down.
    float cursor =
        a == 0 ? padding.left + (innerW - total) * col / 2.0f : padding.top + (innerH - total) * row / 2.0f;
    // The cursor starts after the padding plus a share of the free space: with 320 inside, 200 in
    // total and column 1, that is 120 * 1 / 2 = 60. Children larger than the space make this share
    // negative, so a centred row sticks out equally on both sides.
    for (Placed& p : children) {
        RectTransform* c = p.rt;
        Vector2 s = p.size;
        float x, y;
        if (a == 0) {
            x = cursor;
            y = padding.top + (innerH - s.y) * row / 2.0f;
        } else {
            x = padding.left + (innerW - s.x) * col / 2.0f;
            y = cursor;
        }
        cursor += at(s, a) + spacing;
        // Anchored at the group's top-left corner so that the offsets hold whatever its size.
        c->anchorMin = {0, 1};
        c->anchorMax = {0, 1};
        c->sizeDelta = s;
        // Turns the y-down top-left offset into a y-up pivot position. A 100 by 40 child with a
        // centred pivot at x = 10, y = 20 gets (60, -40).
        c->anchoredPosition = {x + c->pivot.x * s.x, -y - (1 - c->pivot.y) * s.y};
        // Recorded so that Dirty can tell an outside edit from the group's own work.
        p.anchorMin = c->anchorMin;
        p.anchorMax = c->anchorMax;
        p.sizeDelta = c->sizeDelta;
        p.anchoredPosition = c->anchoredPosition;
        p.pivot = c->pivot;
    }
    // Taken after the writes, because fitting to the content may have changed the group's size; an
    // earlier snapshot would make the next call lay out again.
    _inputs = Current(*rt);
    _laidOut = true;
    ++_layoutCount;
}

}  // namespace engine
