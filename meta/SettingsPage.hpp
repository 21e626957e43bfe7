#pragma once
/// The desktop options of the settings page: full screen, vertical sync, and restoring the
/// default key bindings. Its toggles show the stored values each time the page opens, and its
/// save notice shows while progress cannot be saved (a read-only or full disk).

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"
#include "engine/Toggle.hpp"

namespace starlock {

class SettingsPage final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SettingsPage>& f) {
        f("fullScreenToggle", &SettingsPage::fullScreenToggle).Doc("the full-screen switch");
        f("vsyncToggle", &SettingsPage::vsyncToggle).Doc("the vertical-sync switch");
        f("saveNotice", &SettingsPage::saveNotice)
            .Doc("shown while the store cannot be saved; hidden otherwise");
        f.Method("SetFullScreen", &SettingsPage::SetFullScreen);
        f.Method("SetVSync", &SettingsPage::SetVSync);
        f.Method("RestoreKeyDefaults", &SettingsPage::RestoreKeyDefaults);
    }

    engine::Ref<engine::Toggle> fullScreenToggle;
    engine::Ref<engine::Toggle> vsyncToggle;
    /// Shown, with kSaveNotice, while the store cannot be saved; hidden otherwise.
    engine::Ref<engine::Text> saveNotice;

    static constexpr const char* kSaveNotice =
        "Progress cannot be saved on this disk. It is kept until you close the game.";

    void SetFullScreen(bool on);
    void SetVSync(bool on);
    /// Every key binding back to its default.
    void RestoreKeyDefaults();

    void OnEnable() override;
};

}  // namespace starlock
