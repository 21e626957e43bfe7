#pragma once
/// Gives the keyboard and gamepad focus to a control each time its page is shown, so that a
/// player without a mouse always has something selected: `target` (by default the first control
/// below this object that takes focus), or with preferNextLevel the button of the next level to
/// play on the grid below this object.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

class SelectOnShow final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SelectOnShow>& f) {
        f("target", &SelectOnShow::target);
        f("preferNextLevel", &SelectOnShow::preferNextLevel);
    }

    /// The control to select.
    engine::Ref<engine::GameObject> target;
    /// Select the open level button with the highest number instead, when there is one.
    bool preferNextLevel = false;

    void OnEnable() override;
    /// Gives the focus now, as showing the page does.
    void Select();
};

}  // namespace starlock
