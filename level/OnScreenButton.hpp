#pragma once
/// An on-screen control that holds a player action (jump) while its button is pressed by touch
/// or mouse, for players without a keyboard or gamepad. Like the on-screen joystick it stays
/// hidden (not drawn, not pressed) until the first touch input of the run or the first mouse
/// press in its scene, unless `alwaysVisible`, so that it never covers play for a keyboard or
/// gamepad player.

#include <cstdint>

#include "engine/Behaviour.hpp"
#include "engine/Button.hpp"
#include "engine/Fields.hpp"
#include "engine/InputActions.hpp"

namespace starlock {

class OnScreenButton final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<OnScreenButton>& f) {
        f("action", &OnScreenButton::action).Doc("the action held while pressed (Jump, Left, ...)");
        f("alwaysVisible", &OnScreenButton::alwaysVisible)
            .Doc(
                "shown from the start; otherwise from the first touch of the run or mouse press in this "
                "scene");
    }

    /// The action held (2 = Jump).
    engine::InputAction action = engine::InputAction::Jump;
    /// Shown from the start; otherwise shown from the first touch of the run or the first mouse
    /// press in this scene.
    bool alwaysVisible = false;

    /// Drawn and taking presses: always visible, touch seen, or a press since Awake.
    bool IsShown() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// Turns the button's graphics (its own and its children's) on or off.
    void Show(bool shown);

    engine::Ref<engine::Button> _button;
    bool _held = false;
    bool _shown = true;
    std::uint64_t _pressesAtAwake = 0;
};

}  // namespace starlock
