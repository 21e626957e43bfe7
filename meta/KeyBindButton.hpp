#pragma once
/// A key-binding button of the settings page: shows the key bound to one action's slot; a
/// click waits for the next key, which becomes the binding. Escape (or the gamepad's east
/// button) cancels.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/InputActions.hpp"
#include "engine/Text.hpp"

namespace starlock {

class KeyBindButton final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<KeyBindButton>& f) {
        f("action", &KeyBindButton::action).Doc("the action bound: Left, Right, Jump or Pause");
        f("slot", &KeyBindButton::slot).Unit("none").Range(0, 1).Doc("which of the action's two keys");
        f("label", &KeyBindButton::label).Doc("shows the key's name, or \"Press a key\" while waiting");
        f.Method("StartRebind", &KeyBindButton::StartRebind);
    }

    /// The action (0 Left, 1 Right, 2 Jump, 3 Pause).
    engine::InputAction action = engine::InputAction::Left;
    /// Which of its two keys.
    int slot = 0;
    /// Shows the key's name, or "Press a key" while waiting.
    engine::Ref<engine::Text> label;

    /// The button waiting for a key, if any (one at a time).
    static KeyBindButton* Listening();
    bool isListening() const { return _listening; }

    /// Waits for the next key press.
    void StartRebind();
    /// Shows the current binding.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool _listening = false;
    std::uint64_t _startFrame = 0;
};

}  // namespace starlock
