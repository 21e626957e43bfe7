#pragma once
/// A sound toggle (and its button's click sound). Each time it is enabled the toggle shows
/// whether the chosen volume is off, or with isAll the mute switch. Turning it changes sound
/// through the sound manager's operations wired in the scene.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Toggle.hpp"

namespace starlock {

class ButtonSound final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ButtonSound>& f) {
        f("isMusic", &ButtonSound::isMusic).Doc("on: the music volume; off: the effect volume");
        f("isAll", &ButtonSound::isAll).Doc("the toggle follows the mute switch");
    }
    /// True: the music volume; false: the effect volume.
    bool isMusic = false;
    /// The toggle follows the mute switch.
    bool isAll = false;
    engine::Ref<engine::Toggle> toggle;
    void Awake() override;
    void OnEnable() override;
};

}  // namespace starlock
