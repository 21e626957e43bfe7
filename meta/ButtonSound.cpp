/*
 * Awake finds the toggle and hooks up the click sound; OnEnable then sets the toggle from the
 * current sound state.
 */
#include "meta/ButtonSound.hpp"

#include "engine/Button.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

void ButtonSound::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (auto* button = GetComponent<engine::Button>())
        button->AddListener([] {
            if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
        });
}

void ButtonSound::OnEnable() {
    engine::Toggle* t = toggle.Get();
    if (!t) return;
    const float volume = isMusic ? AudioManager::musicVolume() : AudioManager::sfxVolume();
    // The toggle is on when sound is off: volume 0 gives on, 0.4 gives off. isAll overrides
    // isMusic.
    bool on = volume == 0.0f;
    if (isAll) on = AudioManager::IsMute();
    // Set silently, so merely showing the state does not run the toggle's listeners.
    t->SetIsOnWithoutNotify(on);
}

}  // namespace starlock
