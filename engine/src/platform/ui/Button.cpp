/*
 * Passes a click on to the onClick listeners while the button is interactable.
 */
#include "engine/Button.hpp"

namespace engine {

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
