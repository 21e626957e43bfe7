#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// Beside a floor button on the same object (any button of the push-button family): plays
/// `pressSound` when the button goes down and `releaseSound` when it comes back up, read from
/// the button's pressed flag each frame. A button that starts pressed plays nothing until it
/// changes. Without a button on its object it logs a warning once and stays quiet.
class ButtonSounds final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ButtonSounds>& f) {
        f("pressSound", &ButtonSounds::pressSound).Doc("sound played as the button goes down (empty: none)");
        f("releaseSound", &ButtonSounds::releaseSound)
            .Doc("sound played as the button comes back up (empty: none)");
    }

    /// Sound name played as the button goes down (empty: none).
    std::string pressSound = "buttonPress";
    /// Sound name played as the button comes back up (empty: none).
    std::string releaseSound = "buttonRelease";

    void Start() override;
    void Update() override;

private:
    engine::Ref<PushButtonBase> _button;
    bool _down = false;
};

}  // namespace starlock
