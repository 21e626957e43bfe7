#pragma once
/// The placement of a user-interface object inside its parent's rectangle.

#include "engine/Behaviour.hpp"
#include "engine/DrawList.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

namespace engine {

/// Anchors, pivot, position and size of a UI object, in reference pixels (1920x1080).
///
/// Anchors and pivot are fractions of the parent's rectangle with (0, 0) at its lower-left and
/// (1, 1) at its upper-right; anchoredPosition is the pivot's offset from the anchor point, x to
/// the right and y up; sizeDelta is the size beyond the anchors' span. The object's Transform
/// keeps its world position for the game; only its localScale (about the pivot) and its z
/// rotation (drawing only) apply to the UI. A RectTransform on the object of a root Canvas always
/// covers the whole reference screen.
class RectTransform final : public Behaviour {
public:
    static void Describe(Fields<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin)
            .Unit("fraction")
            .Doc("lower-left anchor, as a fraction of the parent rectangle");
        f("anchorMax", &RectTransform::anchorMax)
            .Unit("fraction")
            .Doc("upper-right anchor, as a fraction of the parent rectangle");
        f("pivot", &RectTransform::pivot)
            .Unit("fraction")
            .Doc("point the object is placed and scaled about, as a fraction of its own rectangle");
        f("anchoredPosition", &RectTransform::anchoredPosition)
            .Unit("px")
            .Doc("pivot offset from the anchor reference point, reference pixels, y up");
        f("sizeDelta", &RectTransform::sizeDelta)
            .Unit("px")
            .Doc("size beyond the span of the anchors, reference pixels");
    }

    /// Lower-left anchor, fraction of the parent rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    /// Upper-right anchor, fraction of the parent rectangle.
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point the object is placed and scaled about, fraction of its own rectangle.
    Vector2 pivot{0.5f, 0.5f};
    /// Pivot offset from the anchor reference point, reference pixels, y up.
    Vector2 anchoredPosition{0, 0};
    /// Size beyond the span of the anchors, reference pixels.
    Vector2 sizeDelta{100, 100};

    /// The rectangle on screen: reference pixels, top-left origin, y down, with every
    /// ancestor's and this object's localScale applied.
    Rect WorldRect() const;
    /// Same as WorldRect().
    Rect ScreenRect() const { return WorldRect(); }
    /// Unscaled size of the rectangle in reference pixels.
    Vector2 Size() const;
    /// The parent's RectTransform, or null when the parent has none (then the parent area is
    /// the whole reference screen).
    RectTransform* parentRect() const;
    /// Sets sizeDelta so that the size along an axis (0 = x, 1 = y) becomes `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Where this object's pivot is on screen and how much one local pixel measures there.
    struct Frame {
        Vector2 origin;       // pivot position, screen pixels, y down
        Vector2 scale{1, 1};  // accumulated localScale
        float rotation = 0;   // accumulated z rotation, degrees counter-clockwise
    };
    /// The frame of this object (computed from the root down on every call).
    Frame WorldFrame() const;
    /// The local rectangle relative to the pivot: x right, y up, unscaled.
    Rect LocalRect() const;

private:
    // The parent's RectTransform and whether this one covers the screen (a root canvas), looked
    // up again only when components or parents anywhere changed.
    void Refresh() const;
    bool CoversScreen() const {
        Refresh();
        return _coversScreen;
    }
    mutable std::uint64_t _componentsStamp = 0, _hierarchyStamp = 0;
    mutable RectTransform* _parentRect = nullptr;
    mutable bool _coversScreen = false;
};

}  // namespace engine
