/*
 * Keeps a slider and the scroller's base speed equal, using _shown, the slider's value after the
 * last sync, to tell which side changed.
 */
#include "scenery/ScrollSpeedSlider.hpp"

#include "engine/ParallaxScroller.hpp"

namespace starlock {

using namespace engine;

void ScrollSpeedSlider::Start() {
    Slider* slider = skin.Get();
    if (!slider) return;
    slider->minValue = kMin;
    slider->maxValue = kMax;
    ParallaxScroller* scroller = ParallaxScroller::Instance();
    slider->SetValueWithoutNotify(scroller ? scroller->BaseSpeed() : 0.0f);
    _shown = slider->value;
}

void ScrollSpeedSlider::Update() {
    Slider* slider = skin.Get();
    ParallaxScroller* scroller = ParallaxScroller::Instance();
    if (!slider || !scroller) return;
    // A slider change wins over a speed change: with _shown 2, slider 5 and speed 3, the speed
    // becomes 5.
    if (slider->value != _shown) {
        scroller->SetBaseSpeed(slider->value);
    } else if (scroller->BaseSpeed() != slider->value) {
        slider->SetValueWithoutNotify(scroller->BaseSpeed());
    }
    _shown = slider->value;
}

}  // namespace starlock
