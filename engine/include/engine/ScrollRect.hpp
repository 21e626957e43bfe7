#pragma once
/// A scroll view: content moved by dragging, with inertia.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/RectTransform.hpp"
#include "engine/UIEvent.hpp"

namespace engine {

/// Drags `content` inside `viewport` (default: this object's rectangle) along the enabled axes.
/// A press that starts on a button inside the view and then moves more than the drag threshold
/// becomes a drag of the view (the button does not click). After release the content keeps its
/// velocity and slows down by decelerationRate per second. Clamped views stop at the content's
/// edges; elastic views may be pulled past them and spring back.
class ScrollRect final : public Behaviour {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    static void Describe(Fields<ScrollRect>& f) {
        f("content", &ScrollRect::content).Doc("the rectangle that scrolls inside the view");
        f("viewport", &ScrollRect::viewport)
            .Doc("the visible area, null for this object's rectangle; content outside it is clipped");
        f("horizontal", &ScrollRect::horizontal).Doc("content may scroll sideways");
        f("vertical", &ScrollRect::vertical).Doc("content may scroll up and down");
        f("movementType", &ScrollRect::movementType)
            .Names({"Unrestricted", "Elastic", "Clamped"})
            .Doc("past the edges: Unrestricted, Elastic (springs back) or Clamped");
        f("elasticity", &ScrollRect::elasticity)
            .Unit("s")
            .Range(0, 60)
            .Doc("time an elastic view takes, roughly, to spring back");
        f("inertia", &ScrollRect::inertia).Doc("content keeps coasting after a drag is let go");
        f("decelerationRate", &ScrollRect::decelerationRate)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("share of the velocity left after one second of coasting");
        f("onValueChanged", &ScrollRect::onValueChanged)
            .Doc("runs with normalizedPosition whenever the content moved");
    }

    Ref<RectTransform> content;
    /// The visible area; null = this object's rectangle. Content outside it is clipped.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds an elastic view takes (roughly) to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity left after one second of coasting, 0..1.
    float decelerationRate = 0.135f;
    /// Runs with normalizedPosition whenever the content moved.
    UIEvent<Vector2> onValueChanged;

    /// Content velocity in reference pixels per second (x right, y up).
    Vector2 velocity{0, 0};
    /// True between the start of a drag and its release.
    bool isDragging() const { return _dragging; }

    /// 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown (1 = top).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {0, 0}; }

    // ---- Called by the event system ----
    void OnBeginDrag(Vector2 screen);
    void OnDrag(Vector2 screen);
    void OnEndDrag(Vector2 screen);
    /// Inertia and spring-back, once per frame in real time.
    void StepMotion(float dt);

    RectTransform* ViewRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// How far the content sits outside its allowed range (content space, y up).
    Vector2 Overshoot(Vector2 contentPos) const;
    void SetContentPosition(Vector2 p);
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _prevPosition;  // content position at the last motion step
};

}  // namespace engine
