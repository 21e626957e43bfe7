/*
 * Turns a held pointer into a knob offset in screen units and a pair of axis values. Pointer calls
 * only store these; Publish hands the values to Input. Enabling enlists the component with the UI
 * module, and disabling withdraws it and lets go.
 */
#include "engine/VirtualJoystick.hpp"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/RectTransform.hpp"
#include "platform/ui/UiModule.hpp"

namespace engine {

VirtualJoystick::VirtualJoystick() {
    baseSprite.path = "sprites/ui_joystick_base.png";
    knobSprite.path = "sprites/ui_joystick_knob.png";
}

bool VirtualJoystick::IsShown() const {
    // Presses made before Awake do not count.
    return alwaysVisible || Input::TouchSeen() || Input::PointerPresses() > _pressesAtAwake;
}

void VirtualJoystick::Awake() {
    _pressesAtAwake = Input::PointerPresses();
}

void VirtualJoystick::OnPointerDown(Vector2 screen) {
    _held = true;
    MoveKnob(screen);
}

void VirtualJoystick::OnDrag(Vector2 screen) {
    if (_held) MoveKnob(screen);
}

void VirtualJoystick::OnPointerUp() {
    _held = false;
    _knob = {0, 0};
    _value = {0, 0};
}

void VirtualJoystick::MoveKnob(Vector2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->WorldRect();
    Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Without a positive radius, half the rect's shorter side serves.
    float reach = radius > 0 ? radius : std::min(r.w, r.h) / 2;
    if (reach <= 0) return;
    Vector2 off = screen - centre;
    float len = off.magnitude();
    if (len > reach) off = off * (reach / len), len = reach;
    _knob = off;
    // Y is negated so that a push towards smaller screen y reads positive.
    Vector2 v{off.x / reach, -off.y / reach};
    float mag = len / reach;
    // The 0.99 cap keeps the divisor 1 - dz above zero.
    float dz = Mathf::Clamp(deadZone, 0.0f, 0.99f);
    if (mag <= dz) {
        _value = {0, 0};
    } else {
        // The dead zone is cut out so that values still start near 0 and reach 1 at the rim.
        float scaled = (mag - dz) / (1 - dz);
        // With reach 100, dead zone 0.2 and an offset of 60 right, mag 0.6 gives scaled 0.5 and
        // value (0.5, 0).
        _value = v * (scaled / mag);
        _value.x = Mathf::Clamp(_value.x, -1, 1);
        _value.y = Mathf::Clamp(_value.y, -1, 1);
    }
}

void VirtualJoystick::Publish() {
    if (!horizontalAxis.empty()) Input::SetAxisSource(horizontalAxis, "joystick", _value.x);
    if (!verticalAxis.empty()) Input::SetAxisSource(verticalAxis, "joystick", _value.y);
}

void VirtualJoystick::OnEnable() {
    ui::UiModule::Enlist(ui::Driven::Joystick, this);
}

void VirtualJoystick::OnDisable() {
    ui::UiModule::Delist(ui::Driven::Joystick, this);
    OnPointerUp();
    // Must follow OnPointerUp, so the axes receive zero, not the last push.
    Publish();
}

}  // namespace engine
