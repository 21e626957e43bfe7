#include "level/OnScreenButton.hpp"

#include "engine/Graphic.hpp"
#include "engine/Input.hpp"

namespace starlock {

using namespace engine;

bool OnScreenButton::IsShown() const {
    return alwaysVisible || Input::TouchSeen() || Input::PointerPresses() > _pressesAtAwake;
}

void OnScreenButton::Awake() {
    _button = GetComponent<Button>();
    _pressesAtAwake = Input::PointerPresses();
}

void OnScreenButton::Start() {
    _shown = !IsShown();  // forces the first Show to apply
    Show(IsShown());
}

void OnScreenButton::Update() {
    // Before the UI module handles this frame's pointer: the touch that reveals the button
    // also presses it.
    if (IsShown() != _shown) Show(IsShown());
    Button* b = _button.Get();
    const bool held = _shown && b && b->isPressed();
    if (held != _held) InputActions::SetOnScreenHeld(action, held);
    _held = held;
}

void OnScreenButton::OnDisable() {
    if (_held) InputActions::SetOnScreenHeld(action, false);
    _held = false;
}

void OnScreenButton::Show(bool shown) {
    _shown = shown;
    // A graphic that is off is neither drawn nor hit, so a hidden button takes no press.
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) g->SetEnabled(shown);
}

}  // namespace starlock
