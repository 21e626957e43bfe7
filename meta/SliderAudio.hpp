#pragma once
/// A volume slider: shows the stored music or effect volume each time it is enabled. Moving it
/// changes the volume through the sound manager's operations wired in the scene.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Slider.hpp"

namespace starlock {

class SliderAudio final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SliderAudio>& f) {
        f("isMusic", &SliderAudio::isMusic).Doc("on: music volume; off: effect volume");
    }
    /// True: music volume; false: effect volume.
    bool isMusic = false;
    engine::Ref<engine::Slider> slider;
    void Awake() override;
    void OnEnable() override;
};

}  // namespace starlock
