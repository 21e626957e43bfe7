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
        f("target", &SelectOnShow::target).Doc("the control to select");
        f("preferNextLevel", &SelectOnShow::preferNextLevel)
            .Doc("select the open level button with the highest number instead, when there is one");
        f("returnFocus", &SelectOnShow::returnFocus)
            .Doc("shown again, the page gives the focus back to the control that had it when it was left");
    }

    /// The control to select.
    engine::Ref<engine::GameObject> target;
    /// Select the open level button with the highest number instead, when there is one.
    bool preferNextLevel = false;
    /// Shown again, the page gives the focus back to the control that had it when the page was
    /// left (the one that opened the settings or a popup), unless that was the page's back button
    /// or it can no longer take the focus.
    bool returnFocus = false;

    void OnEnable() override;
    void Update() override;
    /// Gives the focus now, as showing the page does.
    void Select();

private:
    engine::Ref<engine::GameObject> _lastFocused;
};

}  // namespace starlock
