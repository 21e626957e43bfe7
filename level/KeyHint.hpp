#pragma once
/// The keys on a tutorial sign, as they are bound now: a label over the sign (kept there by a
/// ScreenFollower) that shows the keys of its actions, one slot per line ("← →" over "A D" for
/// moving, "SPACE" over "↑" for jumping), and the gamepad's controls instead while a pad is in
/// use. It follows rebinding at once.

#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/InputActions.hpp"
#include "engine/Text.hpp"

namespace starlock {

class KeyHint final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<KeyHint>& f) {
        f("text", &KeyHint::text).Doc("its label (found on the object when not set)");
        f("actions", &KeyHint::actions)
            .Unit("none")
            .Doc("actions taught (0 Left, 1 Right, 2 Jump, 3 Pause), in the order their keys are shown");
        f("gamepadText", &KeyHint::gamepadText)
            .Doc("shown instead of the keys while the gamepad is the last device used");
    }

    /// Its label (found on the object when not set).
    engine::Ref<engine::Text> text;
    /// The actions taught (0 Left, 1 Right, 2 Jump, 3 Pause), in the order their keys are shown.
    std::vector<int> actions;
    /// Shown instead of the keys while the gamepad is the last device used.
    std::string gamepadText;

    /// How a key reads on a sign: arrows as arrows, Space as SPACE, letters and digits as such.
    static std::string KeyCap(engine::KeyCode key);
    /// The sign's text for the keys bound now: per slot, the actions' keys joined by spaces, one
    /// line per slot that has any.
    std::string KeysText() const;
    /// The gamepad (a button or the stick) was used after the keyboard.
    static bool GamepadInUse();
    /// Forgets the last device (tests and a fresh run).
    static void ResetDevice();

    void Update() override;
};

}  // namespace starlock
