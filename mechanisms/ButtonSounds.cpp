/*
 * Polls the button's pressed flag and plays a sound when it differs from _down, which Start seeds
 * with the initial state.
 */
#include "mechanisms/ButtonSounds.hpp"

#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

void ButtonSounds::Start() {
    _button = GetComponent<PushButtonBase>();
    if (!_button) {
        Log::Warning("ButtonSounds on '" + transform()->Path() +
                     "' has no push button beside it, so it plays nothing");
        return;
    }
    _down = _button->ressortdown;
}

void ButtonSounds::Update() {
    PushButtonBase* button = _button.Get();
    if (!button || button->ressortdown == _down) return;
    // Stored before the empty-name return, so a silent change still counts and the next one is
    // noticed.
    _down = button->ressortdown;
    const std::string& sound = _down ? pressSound : releaseSound;
    if (sound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(sound);
}

}  // namespace starlock
