#include "level/InputSelectVertical.hpp"

#include "engine/Input.hpp"

namespace starlock {

using namespace engine;

void InputSelectVertical::Update() {
    if (Input::GetAxisRaw("Vertical") == 0 || buttonSelected) return;
    // The selection lives in the running event system; the reference says which one is meant.
    if (eventSystem) EventSystem::SetSelectedGameObject(selectedButton.Get());
    buttonSelected = true;
}

void InputSelectVertical::OnDisable() {
    buttonSelected = false;
}

}  // namespace starlock
