/*
 * Turns pointer positions and direction steps into a value and shows it by moving the anchors of
 * the fill and handle. Presses and drags go through ValueAt to SetValue, while key steps call
 * SetValue directly. Both end in SetValueWithoutNotify, which stores the value and updates the
 * visuals before listeners hear of the change.
 */
#include "engine/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/RectTransform.hpp"

namespace engine {

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work: from 10 to 0, value 2 gives 0.8.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through; infinities of either sign also fall to the lower limit
    // here.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value = v;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing past an end the value already sits at raises no event.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int a = vertical ? 1 : 0;
    auto set = [a](Vector2& v, float x) { (a == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        // Working on copies keeps the anchors of the other axis. At t 0.25 a reversed fill spans
        // 0.75 to 1.
        Vector2 mn = fill->anchorMin, mx = fill->anchorMax;
        set(mn, reversed ? 1 - t : 0);
        set(mx, reversed ? 1 : t);
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn = handle->anchorMin, mx = handle->anchorMax;
        set(mn, reversed ? 1 - t : t);
        set(mx, reversed ? 1 - t : t);
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

float Slider::ValueAt(Vector2 screen) const {
    // The area the handle (or the fill) slides in; the slider's own rectangle otherwise.
    RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = rectTransform();
    if (!area) return value;
    Rect r = area->WorldRect();
    float t = 0;
    switch (direction) {
        case Direction::LeftToRight:
            t = r.w > 0 ? (screen.x - r.x) / r.w : 0;
            break;
        case Direction::RightToLeft:
            t = r.w > 0 ? 1 - (screen.x - r.x) / r.w : 0;
            break;
        case Direction::BottomToTop:
            // Screen y grows downwards: with r.y 100 and r.h 200, a touch at 250 gives 0.25.
            t = r.h > 0 ? (r.y + r.h - screen.y) / r.h : 0;
            break;
        case Direction::TopToBottom:
            t = r.h > 0 ? (screen.y - r.y) / r.h : 0;
            break;
    }
    return minValue + (maxValue - minValue) * Mathf::Clamp01(t);
}

void Slider::OnPointerDown(Vector2 screen) {
    Selectable::OnPointerDown(screen);
    if (IsInteractable()) SetValue(ValueAt(screen));
}

void Slider::OnDrag(Vector2 screen) {
    if (IsInteractable()) SetValue(ValueAt(screen));
}

bool Slider::OnMove(Vector2 dir) {
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float d = vertical ? dir.y : dir.x;
    if (d == 0) return false;
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + (d > 0 ? step : -step) * (reversed ? -1.0f : 1.0f));
    // True even at a limit, so the focus stays here; only a push with nothing along the axis lets
    // it move on.
    return true;
}

}  // namespace engine
