#pragma once
/// A UI control that picks a value in a range by dragging.

#include "engine/Selectable.hpp"
#include "engine/UIEvent.hpp"

namespace engine {

/// The value follows the pointer along the slider's rectangle while pressed; Left/Right (or
/// Down/Up for vertical sliders) step it by a tenth of the range while selected. fillRect's
/// anchors stretch from the start to the value; handleRect's anchors sit at the value.
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static void Describe(Fields<Slider>& f) {
        f("minValue", &Slider::minValue).Unit("none").Doc("value at the start of the bar");
        f("maxValue", &Slider::maxValue).Unit("none").Doc("value at the end of the bar");
        f("value", &Slider::value).Unit("none").Doc("current value, between minValue and maxValue");
        f("wholeNumbers", &Slider::wholeNumbers).Doc("values snap to whole numbers");
        f("direction", &Slider::direction)
            .Names({"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
            .Doc("way the bar fills: LeftToRight, RightToLeft, BottomToTop or TopToBottom");
        f("fillRect", &Slider::fillRect).Doc("rectangle stretched to show the value");
        f("handleRect", &Slider::handleRect).Doc("rectangle placed at the value");
        f("onValueChanged", &Slider::onValueChanged).Doc("runs with the new value whenever it changes");
    }

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    /// Clamps (and rounds for wholeNumbers), updates the fill and handle, and runs
    /// onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
    /// Moves fillRect and handleRect to the current value.
    void UpdateVisuals();

    void Start() override { SetValueWithoutNotify(value); }
    void OnPointerDown(Vector2 screen) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(Vector2 screen) override;
    bool OnMove(Vector2 dir) override;

private:
    float ValueAt(Vector2 screen) const;
};

}  // namespace engine
