#pragma once
/// Base of the layout groups that place their children in a row or a column.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/DrawList.hpp"
#include "engine/Fields.hpp"

namespace engine {

class RectTransform;

/// Space kept free inside a layout group's rectangle, reference pixels.
struct RectOffset {
    static void Describe(Fields<RectOffset>& f) {
        f("left", &RectOffset::left).Unit("px").Doc("space kept free inside the left edge");
        f("right", &RectOffset::right).Unit("px").Doc("space kept free inside the right edge");
        f("top", &RectOffset::top).Unit("px").Doc("space kept free inside the top edge");
        f("bottom", &RectOffset::bottom).Unit("px").Doc("space kept free inside the bottom edge");
    }
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children (with a RectTransform) one after another in sibling order,
/// before the UI is hit-tested and drawn each frame. Children keep their own size unless
/// childControlWidth/Height is set (then they share the free space along the row, or fill the
/// padded area across it). With sizeToContent the group's own size along the row grows to fit.
class LayoutGroup : public Behaviour {
public:
    /// Made with room for a few children (a group on a page shown later lays out without
    /// allocating); more grow the list on the first layout.
    LayoutGroup() { _placed.reserve(kPlacedRoom); }

    static void Describe(Fields<LayoutGroup>& f) {
        f("padding", &LayoutGroup::padding).Doc("space kept free inside the group's edges");
        f("spacing", &LayoutGroup::spacing).Unit("px").Doc("gap between neighbours");
        f("childAlignment", &LayoutGroup::childAlignment).Doc("where the row sits inside the padded area");
        f("childControlWidth", &LayoutGroup::childControlWidth).Doc("the group sets its children's widths");
        f("childControlHeight", &LayoutGroup::childControlHeight)
            .Doc("the group sets its children's heights");
        f("sizeToContent", &LayoutGroup::sizeToContent)
            .Doc("the group's rectangle grows to fit its children");
        f("reverseArrangement", &LayoutGroup::reverseArrangement).Doc("lay the children out last to first");
    }

    RectOffset padding;
    /// Gap between neighbours, reference pixels.
    float spacing = 0;
    /// Where the row sits inside the padded area (TextAlign values).
    TextAlign childAlignment = TextAlign::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool sizeToContent = false;
    bool reverseArrangement = false;

    /// Places the children now, when anything they are placed from changed since the last time
    /// (the group's size or settings, its children, their activity, sizes or pivots, or what the
    /// last layout wrote into them); otherwise leaves them as they are.
    void ApplyLayout();
    /// How many times this group has placed its children (for tests and the debug view).
    int layoutCount() const { return _layoutCount; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// 0 = a row (left to right), 1 = a column (top to bottom).
    virtual int axis() const = 0;

private:
    /// One placed child: its size as laid out, and what the last layout wrote into it (to tell
    /// whether another layout is needed).
    struct Placed {
        RectTransform* rt = nullptr;
        Vector2 size;
        Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition, pivot;
    };
    struct Inputs {
        RectOffset padding;
        float spacing = 0;
        TextAlign childAlignment = TextAlign::UpperLeft;
        bool childControlWidth = false, childControlHeight = false, sizeToContent = false,
             reverseArrangement = false;
        Vector2 size;
        std::uint64_t hierarchyStamp = 0, componentsStamp = 0, activityStamp = 0;
    };
    bool Dirty(const RectTransform& rt) const;
    Inputs Current(const RectTransform& rt) const;

    // Reused by every ApplyLayout, so that laying out allocates nothing once warmed up.
    static constexpr size_t kPlacedRoom = 8;
    std::vector<Placed> _placed;
    Inputs _inputs;
    bool _laidOut = false;
    int _layoutCount = 0;
};

}  // namespace engine
