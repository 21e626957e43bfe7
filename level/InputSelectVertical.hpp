#pragma once
/// Gives a menu keyboard or gamepad focus on the first up or down input after it opens.

#include "engine/Behaviour.hpp"
#include "engine/EventSystem.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

/// Every frame: when the raw "Vertical" axis is not 0 and no button was selected yet, selects
/// `selectedButton` in `eventSystem`. Disabling forgets the selection. The touch menus carry the
/// same behaviour under its own name (InputSelectVertical_Mobile).
class InputSelectVertical : public engine::Behaviour {
public:
    static void Describe(engine::Fields<InputSelectVertical>& f) {
        f("eventSystem", &InputSelectVertical::eventSystem)
            .Doc("the UI event system that holds the selection");
        f("selectedButton", &InputSelectVertical::selectedButton).Doc("the button that receives focus");
        f("buttonSelected", &InputSelectVertical::buttonSelected)
            .Doc("focus was given since the last enable");
    }

    /// The UI event system that holds the selection.
    engine::Ref<engine::EventSystem> eventSystem;
    /// The button that receives focus.
    engine::Ref<engine::GameObject> selectedButton;
    /// Focus was given since the last enable.
    bool buttonSelected = false;

    void Update() override;
    void OnDisable() override;
};

}  // namespace starlock
