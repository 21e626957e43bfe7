#pragma once
/// An on-screen control that holds a player action (jump) while its button is pressed by touch
/// or mouse, for players without a keyboard or gamepad.

#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"
#include "engine/InputActions.hpp"

namespace starlock {

class OnScreenButton final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<OnScreenButton>& f) { f("action", &OnScreenButton::action); }

    /// The action held (2 = Jump).
    engine::InputAction action = engine::InputAction::Jump;

    void Awake() override { _button = GetComponent<engine::Button>(); }
    void Update() override {
        engine::Button* b = _button.Get();
        const bool held = b && b->isPressed();
        if (held != _held) engine::InputActions::SetOnScreenHeld(action, held);
        _held = held;
    }
    void OnDisable() override {
        if (_held) engine::InputActions::SetOnScreenHeld(action, false);
        _held = false;
    }

private:
    engine::Ref<engine::Button> _button;
    bool _held = false;
};

}  // namespace starlock
