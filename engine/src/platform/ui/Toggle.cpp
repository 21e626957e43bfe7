/*
 * Flips and reports an on/off state; setting the same state raises no event.
 */
#include "engine/Toggle.hpp"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    onValueChanged.Invoke(isOn);
}

void Toggle::Click() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn);
}

}  // namespace engine
