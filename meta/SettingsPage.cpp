/*
 * Connects the settings controls to the application's display options and key bindings. OnEnable
 * copies the current state into the controls, and the other methods apply a change at once, each
 * with a click sound.
 */
#include "meta/SettingsPage.hpp"

#include "engine/Application.hpp"
#include "engine/InputActions.hpp"
#include "engine/PlayerPrefs.hpp"
#include "framework/AudioManager.hpp"
#include "meta/KeyBindButton.hpp"

namespace starlock {

using namespace engine;

namespace {
void Shot() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("button");
}
}  // namespace

void SettingsPage::OnEnable() {
    // Set without notifying, so that opening the page does not set off whatever the toggles are
    // wired to.
    if (Toggle* t = fullScreenToggle.Get()) t->SetIsOnWithoutNotify(Application::IsFullScreen());
    if (Toggle* t = vsyncToggle.Get()) t->SetIsOnWithoutNotify(Application::IsVSync());
    if (Text* notice = saveNotice.Get()) {
        // Read only as the page opens, so the notice does not change while the page stays up.
        const bool failing = !PlayerPrefs::SaveProblem().empty();
        if (failing) notice->SetText(kSaveNotice);
        notice->gameObject()->SetActive(failing);
    }
}

void SettingsPage::SetFullScreen(bool on) {
    Shot();
    Application::SetFullScreen(on);
}

void SettingsPage::SetVSync(bool on) {
    Shot();
    Application::SetVSync(on);
}

void SettingsPage::RestoreKeyDefaults() {
    Shot();
    InputActions::RestoreDefaults();
    // Runs after the reset so that the key buttons refresh against the restored bindings.
    for (KeyBindButton* b : FindObjectsOfType<KeyBindButton>()) b->Refresh();
}

}  // namespace starlock
