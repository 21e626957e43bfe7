/*
 * Scrolls a content rectangle inside a view by dragging, inertia and spring-back. The drag
 * handlers place the content relative to where the drag began, and StepMotion measures the speed
 * during a drag and carries the motion on after it. Overshoot tells both how far a position lies
 * outside the allowed range, and the movement type decides what becomes of the excess. All moves
 * go through SetContentPosition, which raises onValueChanged. Limits are compared in y-down screen
 * space, while positions are kept in y-up content units.
 */
#include "engine/ScrollRect.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Time.hpp"
#include "platform/ui/UiModule.hpp"

namespace engine {
namespace {

// How far a drag past the edge really moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly towards viewSize: an overshoot of 100 in a view of 200
    // gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Screen pixels per content pixel, from the content's parent frame.
Vector2 ParentScale(RectTransform* content) {
    RectTransform* p = content->parentRect();
    Vector2 s = p ? p->WorldFrame().scale : Vector2{1, 1};
    // Callers divide by this, so a scale near zero is replaced by 1.
    return {std::fabs(s.x) > 1e-6f ? s.x : 1.0f, std::fabs(s.y) > 1e-6f ? s.y : 1.0f};
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::Overshoot(Vector2 contentPos) const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return {0, 0};
    Vector2 saved = c->anchoredPosition;
    // The content is moved only to measure it and is put back at once. The field is written
    // directly, so no onValueChanged is raised for the trial position.
    c->anchoredPosition = contentPos;
    Rect cr = c->WorldRect();
    c->anchoredPosition = saved;
    Rect vr = v->WorldRect();
    Vector2 scale = ParentScale(c);
    // Allowed range of the content's top-left corner on screen.
    float minX = cr.w > vr.w ? vr.x + vr.w - cr.w : vr.x, maxX = vr.x;
    float minY = cr.h > vr.h ? vr.y + vr.h - cr.h : vr.y, maxY = vr.y;
    // Content 500 wide in a view 300 wide at x = 0 may have its left edge from -200 to 0, so an
    // edge at -230 gives -30. Content smaller than the view has a single allowed place, the
    // top-left corner.
    float ox = cr.x < minX ? cr.x - minX : (cr.x > maxX ? cr.x - maxX : 0);
    float oy = cr.y < minY ? cr.y - minY : (cr.y > maxY ? cr.y - maxY : 0);
    // Rounding from the trip through screen space is not an overshoot.
    if (std::fabs(ox) < 1e-3f) ox = 0;
    if (std::fabs(oy) < 1e-3f) oy = 0;
    // Back to content units, y up.
    return {horizontal ? ox / scale.x : 0, vertical ? -oy / scale.y : 0};
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    // Listeners are called only for a real change, and after the write, so the normalized position
    // they receive is the new one.
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(Vector2 screen) {
    if (!content) return;
    _dragging = true;
    _pointerStart = screen;
    _contentStart = content->anchoredPosition;
    _prevPosition = content->anchoredPosition;
    velocity = {0, 0};
}

void ScrollRect::OnDrag(Vector2 screen) {
    RectTransform* c = content.Get();
    if (!_dragging || !c) return;
    Vector2 scale = ParentScale(c);
    Vector2 d = screen - _pointerStart;
    // Measured from the start of the drag, not from the last event, so clamping or rubber
    // resistance does not build up from one event to the next.
    Vector2 pos = _contentStart + Vector2{d.x / scale.x, -d.y / scale.y};
    if (!horizontal) pos.x = c->anchoredPosition.x;
    if (!vertical) pos.y = c->anchoredPosition.y;
    Vector2 over = Overshoot(pos);
    if (movementType == MovementType::Clamped) {
        pos -= over;
    } else if (movementType == MovementType::Elastic) {
        Rect vr = ViewRect() ? ViewRect()->WorldRect() : Rect{};
        // Taking off the overshoot gives the edge itself; the damped part is then added back.
        if (over.x != 0) pos.x = pos.x - over.x + RubberDelta(over.x, vr.w / scale.x);
        if (over.y != 0) pos.y = pos.y - over.y + RubberDelta(over.y, vr.h / scale.y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(Vector2) {
    // The velocity is left alone so that StepMotion can go on with it.
    _dragging = false;
}

void ScrollRect::OnEnable() {
    ui::UiModule::Enlist(ui::Driven::Scroll, this);
}

void ScrollRect::OnDisable() {
    ui::UiModule::Delist(ui::Driven::Scroll, this);
}

void ScrollRect::StepMotion(float dt) {
    RectTransform* c = content.Get();
    // A step of zero would also divide by zero in the speed below.
    if (!c || dt <= 0) return;
    Vector2 pos = c->anchoredPosition;
    if (_dragging) {
        // The drag's speed, smoothed over the last frames; it carries on after release.
        if (inertia) velocity = Vector2::Lerp(velocity, (pos - _prevPosition) / dt, dt * 10);
        _prevPosition = pos;
        return;
    }
    Vector2 over = Overshoot(pos);
    float* axes[2] = {&pos.x, &pos.y};
    float* vel[2] = {&velocity.x, &velocity.y};
    float overs[2] = {over.x, over.y};
    for (int i = 0; i < 2; ++i) {
        if (movementType == MovementType::Elastic && overs[i] != 0) {
            // Spring back towards the edge.
            float k = elasticity > 0 ? 1 - std::exp(-dt * 3 / elasticity) : 1;
            // The share k does not depend on the distance: with elasticity 0.1 and dt 0.016 it is
            // 1 - exp(-0.48), about 0.38, so 100 units shrink by 38. Once less than half a unit
            // would remain, the content goes straight to the edge.
            float back = overs[i] * k;
            if (std::fabs(overs[i] - back) < 0.5f) back = overs[i];
            *axes[i] -= back;
            *vel[i] = 0;
        } else if (inertia) {
            *vel[i] *= std::pow(Mathf::Clamp01(decelerationRate), dt);
            // The rate is the fraction of speed kept per second: raising it to dt gives the same
            // slowing at any frame rate. A speed below 1 unit per second counts as rest.
            if (std::fabs(*vel[i]) < 1) *vel[i] = 0;
            *axes[i] += *vel[i] * dt;
        } else {
            *vel[i] = 0;
        }
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    if (movementType == MovementType::Clamped) {
        // Measured again because the motion above may have carried the content past an edge in
        // this very step.
        Vector2 o = Overshoot(pos);
        if (o.x != 0) velocity.x = 0;
        if (o.y != 0) velocity.y = 0;
        pos -= o;
    }
    SetContentPosition(pos);
    // Read back from the content, since SetContentPosition keeps disabled axes and a listener may
    // have moved it.
    _prevPosition = c->anchoredPosition;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return {0, 0};
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    // Content 500 wide in a view of 300, shifted left by 50, gives 50 / 200 = 0.25. X runs from 0
    // at the left to 1 at the right, y from 1 at the top to 0 at the bottom. Content that fits
    // gives 0 and 1, and an overstretched one falls outside 0 to 1.
    float nx = cr.w > vr.w ? (vr.x - cr.x) / (cr.w - vr.w) : 0;
    float ny = cr.h > vr.h ? 1 - (vr.y - cr.y) / (cr.h - vr.h) : 1;
    return {nx, ny};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return;
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    Vector2 scale = ParentScale(c);
    Vector2 pos = c->anchoredPosition;
    // The wanted corner minus the present one is a screen distance, so it is divided by the scale.
    // An axis on which the content fits is left alone.
    if (cr.w > vr.w) pos.x += ((vr.x - Mathf::Clamp01(p.x) * (cr.w - vr.w)) - cr.x) / scale.x;
    if (cr.h > vr.h) pos.y -= ((vr.y - (1 - Mathf::Clamp01(p.y)) * (cr.h - vr.h)) - cr.y) / scale.y;
    bool h = horizontal, vv = vertical;
    horizontal = vertical = true;  // code may place the content along any axis
    SetContentPosition(pos);
    horizontal = h;
    vertical = vv;
    // Without this, StepMotion could take the jump for drag speed.
    _prevPosition = c->anchoredPosition;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // The other axis is read and passed back. Since SetNormalizedPosition clamps to 0 to 1, an
    // overstretched one returns to its edge.
    SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

}  // namespace engine
