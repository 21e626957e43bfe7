/*
 * Copies the stored volume into the slider without a change notification, so showing the slider
 * doesn't run its change handlers.
 */
#include "meta/SliderAudio.hpp"

#include "framework/AudioManager.hpp"

namespace starlock {

void SliderAudio::Awake() {
    slider = GetComponent<engine::Slider>();
}

void SliderAudio::OnEnable() {
    engine::Slider* s = slider.Get();
    if (!s) return;
    s->SetValueWithoutNotify(isMusic ? AudioManager::musicVolume() : AudioManager::sfxVolume());
}

}  // namespace starlock
