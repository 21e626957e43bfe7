#pragma once
/// Input state as behaviours read it. The window (keyboard, gamepad, touch) and the headless
/// input script both write into the same state, at the start of a frame.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

/// The keys the game reads. Stored in scene data as their integer value or their name.
enum class KeyCode {
    None = 0,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    Space,
    Escape,
    Return,
    P,
    R,
    M,
    F3,
    F11,
    F12,
    JoystickButton0,  // gamepad south button (jump)
    JoystickButton7,  // gamepad start (pause)
    // Added later, so that the values above stay as stored scenes use them.
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    N,
    O,
    Q,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    JoystickButton1,  // gamepad east button (back)
    F9,               // saves the current run as a replay file
    Count
};

const char* KeyName(KeyCode key);
/// KeyCode::None when the name is unknown.
KeyCode KeyFromName(const std::string& name);

/// One pointer action aimed at the user interface.
struct PointerAction {
    enum class Kind { Down, Up, Move, Click };
    Kind kind = Kind::Click;
    Vector2 screen;      // reference-resolution pixels (1920x1080), origin top-left, y down
    std::string uiPath;  // for Click from a script: the object path of the target
    bool touch = false;  // from a finger (a script's drag counts as one), not a mouse
};

/// Keys are read once per frame. Inside a fixed step (FixedUpdate) a key reads as pressed
/// (GetKeyDown) in the first step after the frame it went down in, even when that frame ran no
/// step, and in no later step; GetKey is also true in that step for a tap that was already let go.
class Input final {
public:
    // Reading (game code).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// "Horizontal" or "Vertical": keys, gamepad and on-screen joystick added up, in -1..1.
    static float GetAxisRaw(const std::string& axis);
    static float GetAxis(const std::string& axis) { return GetAxisRaw(axis); }
    /// One analogue source of an axis alone ("gamepad", "joystick", "script"); 0 when unset.
    static float GetAxisSource(const std::string& axis, const std::string& source);
    /// The first key that went down this frame (in key order), or KeyCode::None.
    static KeyCode FirstKeyDown();
    static bool anyKeyDown();

    // Writing (window, script, tests). Changes take effect for the frame that starts next.
    static void SetKey(KeyCode key, bool down);
    /// An analogue source of an axis: "gamepad", "joystick" (on-screen) or "script".
    static void SetAxisSource(const std::string& axis, const std::string& source, float value);
    static void QueuePointer(PointerAction action);
    /// Pointer actions of this frame, for the UI event system.
    static const std::vector<PointerAction>& PointerActions();
    /// Takes this frame's pointer actions that `taken` selects away from everyone after the
    /// caller (an overlay above the user interface keeps its taps to itself).
    static void TakePointerActions(const std::function<bool(const PointerAction&)>& taken);
    /// True once any touch input has arrived since the last Reset (on-screen controls show then).
    static bool TouchSeen();
    /// Presses on the screen (mouse button or finger) queued since the last Reset; the
    /// on-screen controls show from the first press after their scene was made.
    static std::uint64_t PointerPresses();

    /// Moves pending changes into the current frame's state (the engine calls it).
    static void BeginFrame();
    /// Presses and releases are consumed by the fixed step that saw them (the engine calls it).
    static void EndFixedStep();
    /// Everything up, no axes, no pointers.
    static void Reset();
};

}  // namespace engine
