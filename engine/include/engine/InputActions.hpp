#pragma once
/// The player's actions and the keys bound to them. Each action has two keyboard keys, stored
/// in the preference store ("Bind<Action><slot>" = the key's name) and rebindable, plus fixed
/// gamepad inputs: the left stick and d-pad move, the south button jumps, start pauses.

#include <array>
#include <string>

#include "engine/Input.hpp"

namespace engine {

enum class InputAction { Left = 0, Right = 1, Jump = 2, Pause = 3, Count = 4 };

class InputActions final {
public:
    InputActions() = delete;
    static constexpr int kSlots = 2;

    /// "Left", "Right", "Jump", "Pause".
    static const char* ActionName(InputAction action);
    /// The preference key of one binding, e.g. "BindJump0".
    static std::string PrefKey(InputAction action, int slot);
    /// The key bound to an action's slot (read from the store; a missing, unknown or mistyped
    /// value gives the default, with a warning for the bad ones).
    static KeyCode Binding(InputAction action, int slot);
    static KeyCode DefaultBinding(InputAction action, int slot);
    /// Binds `key` to an action's slot and stores it. A key bound elsewhere is taken from there
    /// (that slot becomes unbound), so one key never does two things. KeyCode::None unbinds.
    /// Escape stays the back key and cannot be bound except to Pause.
    static bool Bind(InputAction action, int slot, KeyCode key);
    /// Every binding back to its default (stored).
    static void RestoreDefaults();
    /// Whether a key may be bound to an action.
    static bool CanBind(InputAction action, KeyCode key);

    /// Held: a bound key or the action's gamepad input.
    static bool GetAction(InputAction action);
    /// Went down this frame.
    static bool GetActionDown(InputAction action);
    /// The horizontal move in -1..1: the bound left/right keys, the gamepad, the on-screen
    /// joystick and the input script added up and clamped, so two sources pushing the same way
    /// never push harder than one.
    static float Horizontal();

    /// Forgets the bindings read from the store (after the store changed under them), and lets
    /// go of the on-screen buttons.
    static void Reload();

    /// An on-screen button (touch or mouse) holding an action; takes effect with the next frame.
    static void SetOnScreenHeld(InputAction action, bool held);
    /// Moves on-screen changes into this frame (the engine calls it after Input::BeginFrame).
    static void BeginFrame();
    /// Forgets the on-screen presses the fixed step just saw (the engine calls it after each step).
    static void EndFixedStep();
};

}  // namespace engine
