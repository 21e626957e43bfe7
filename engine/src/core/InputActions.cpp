/*
 * Answers whether a game action is held or was just pressed, joining three inputs: the keys bound
 * to it, a fixed gamepad button and an on-screen button. Bindings live in PlayerPrefs and are
 * cached on first use; Bind changes both, and Reload makes the next query read them again.
 * On-screen state is set as pending and takes effect in BeginFrame. Its presses are kept for fixed
 * steps until EndFixedStep.
 */
#include "engine/InputActions.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {
constexpr int kActions = static_cast<int>(InputAction::Count);

// A row's place is its InputAction number, and the names in ActionName must keep the same order.
constexpr std::array<std::array<KeyCode, InputActions::kSlots>, kActions> kDefaults{{
    {KeyCode::LeftArrow, KeyCode::A},
    {KeyCode::RightArrow, KeyCode::D},
    {KeyCode::Space, KeyCode::UpArrow},
    {KeyCode::Escape, KeyCode::P},
}};

struct Cache {
    bool loaded = false;
    std::array<std::array<KeyCode, InputActions::kSlots>, kActions> keys{};
    std::array<bool, kActions> screenPending{}, screenHeld{}, screenDown{};
    // On-screen presses since the last fixed step, as the keys keep theirs: a press in a frame
    // that ran no step still reaches the next one.
    std::array<bool, kActions> screenStepDown{};
};
Cache& C() {
    static Cache c;
    return c;
}

// An action out of range uses the nearest valid row, so it cannot reach outside the arrays.
int Index(InputAction a) {
    return std::clamp(static_cast<int>(a), 0, kActions - 1);
}

KeyCode Read(InputAction action, int slot) {
    const std::string key = InputActions::PrefKey(action, slot);
    const KeyCode fallback = InputActions::DefaultBinding(action, slot);
    if (!PlayerPrefs::HasKey(key)) return fallback;
    // "\x01" is no key's name, so getting this default back means that the entry gave no text.
    const std::string name = PlayerPrefs::GetString(key, "\x01");
    if (name == "\x01") {
        Log::Warning("Key binding '" + key + "' is not a key name; using " + KeyName(fallback));
        return fallback;
    }
    // A slot saved as "None" was emptied on purpose. Tested before KeyFromName, which also gives
    // None for unknown names and would bring the default back.
    if (name == "None") return KeyCode::None;
    const KeyCode code = KeyFromName(name);
    if (code == KeyCode::None || !InputActions::CanBind(action, code)) {
        Log::Warning("Key binding '" + key + "' names no usable key ('" + name + "'); using " +
                     KeyName(fallback));
        return fallback;
    }
    return code;
}

void Load() {
    Cache& c = C();
    if (c.loaded) return;
    // `loaded` is still false during this loop, so Read and what it calls must not use Binding,
    // which would start the load again.
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < InputActions::kSlots; ++s) c.keys[a][s] = Read(static_cast<InputAction>(a), s);
    c.loaded = true;
}

// These buttons work whatever the bindings say, and CanBind refuses them as keys.
KeyCode PadButton(InputAction action) {
    switch (action) {
        case InputAction::Jump:
            return KeyCode::JoystickButton0;
        case InputAction::Pause:
            return KeyCode::JoystickButton7;
        default:
            return KeyCode::None;
    }
}
}  // namespace

const char* InputActions::ActionName(InputAction action) {
    static const char* const names[] = {"Left", "Right", "Jump", "Pause"};
    return names[Index(action)];
}

// For example "BindJump1" for Jump's second slot. Saved bindings are found under this text, so
// changing it or an action's name loses them.
std::string InputActions::PrefKey(InputAction action, int slot) {
    return std::string("Bind") + ActionName(action) + std::to_string(std::clamp(slot, 0, kSlots - 1));
}

KeyCode InputActions::DefaultBinding(InputAction action, int slot) {
    return kDefaults[Index(action)][std::clamp(slot, 0, kSlots - 1)];
}

KeyCode InputActions::Binding(InputAction action, int slot) {
    Load();
    return C().keys[Index(action)][std::clamp(slot, 0, kSlots - 1)];
}

bool InputActions::CanBind(InputAction action, KeyCode key) {
    // None is allowed for each action because binding it is how a slot is emptied.
    if (key == KeyCode::None) return true;
    // Gamepad buttons have their own fixed roles; Escape is the back key everywhere.
    if (key == KeyCode::JoystickButton0 || key == KeyCode::JoystickButton1 || key == KeyCode::JoystickButton7)
        return false;
    if (key == KeyCode::Escape) return action == InputAction::Pause;
    // The window's own keys.
    if (key == KeyCode::F3 || key == KeyCode::F9 || key == KeyCode::F11 || key == KeyCode::F12) return false;
    return static_cast<int>(key) > 0 && key < KeyCode::Count;
}

bool InputActions::Bind(InputAction action, int slot, KeyCode key) {
    if (!CanBind(action, key)) return false;
    // Loaded first so that the search below sees the saved bindings and finds the key's other
    // slot.
    Load();
    Cache& c = C();
    slot = std::clamp(slot, 0, kSlots - 1);
    if (key != KeyCode::None) {
        // A key serves one slot in all. With the defaults, binding Space to Left takes it from
        // Jump, which keeps UpArrow.
        for (int a = 0; a < kActions; ++a)
            for (int s = 0; s < kSlots; ++s)
                if (c.keys[a][s] == key && !(a == Index(action) && s == slot)) {
                    c.keys[a][s] = KeyCode::None;
                    // Saved as "None" and not deleted, since a missing entry would give the
                    // default key back at the next load.
                    PlayerPrefs::SetString(PrefKey(static_cast<InputAction>(a), s), "None");
                }
    }
    c.keys[Index(action)][slot] = key;
    PlayerPrefs::SetString(PrefKey(action, slot), KeyName(key));
    return true;
}

void InputActions::RestoreDefaults() {
    // With the entries gone, the next load finds nothing saved and falls back to the defaults.
    for (int a = 0; a < kActions; ++a)
        for (int s = 0; s < kSlots; ++s) PlayerPrefs::DeleteKey(PrefKey(static_cast<InputAction>(a), s));
    Reload();
}

// Bindings are only marked stale here and are read at the next use. On-screen presses are dropped
// too, so a button still held must be reported again.
void InputActions::Reload() {
    Cache& c = C();
    c.loaded = false;
    c.screenPending = {};
    c.screenHeld = {};
    c.screenDown = {};
    c.screenStepDown = {};
}

void InputActions::SetOnScreenHeld(InputAction action, bool held) {
    C().screenPending[Index(action)] = held;
}

void InputActions::BeginFrame() {
    Cache& c = C();
    for (int a = 0; a < kActions; ++a) {
        // Compares with the last frame's screenHeld, so it must run before the next line
        // overwrites it.
        c.screenDown[a] = c.screenPending[a] && !c.screenHeld[a];
        c.screenHeld[a] = c.screenPending[a];
        c.screenStepDown[a] = c.screenStepDown[a] || c.screenDown[a];
    }
}

void InputActions::EndFixedStep() {
    C().screenStepDown = {};
}

bool InputActions::GetAction(InputAction action) {
    for (int s = 0; s < kSlots; ++s)
        if (KeyCode k = Binding(action, s); k != KeyCode::None && Input::GetKey(k)) return true;
    if (KeyCode pad = PadButton(action); pad != KeyCode::None && Input::GetKey(pad)) return true;
    const Cache& c = C();
    // Input::GetKey covers fixed steps for keys by itself; the on-screen button needs the same
    // rule spelled out here.
    return c.screenHeld[Index(action)] || (Time::inFixedTimeStep && c.screenStepDown[Index(action)]);
}

// Each bound key counts by itself, so pressing the second while the first is held is a new press
// of the action.
bool InputActions::GetActionDown(InputAction action) {
    for (int s = 0; s < kSlots; ++s)
        if (KeyCode k = Binding(action, s); k != KeyCode::None && Input::GetKeyDown(k)) return true;
    if (KeyCode pad = PadButton(action); pad != KeyCode::None && Input::GetKeyDown(pad)) return true;
    const Cache& c = C();
    return Time::inFixedTimeStep ? c.screenStepDown[Index(action)] : c.screenDown[Index(action)];
}

float InputActions::Horizontal() {
    const float keys =
        (GetAction(InputAction::Right) ? 1.0f : 0.0f) - (GetAction(InputAction::Left) ? 1.0f : 0.0f);
    // Built from the bindings, where Input::GetAxisRaw reads fixed keys, so rebound keys steer
    // here. Holding Right with the gamepad at -0.25 gives 0.75.
    const float v = keys + Input::GetAxisSource("Horizontal", "gamepad") +
                    Input::GetAxisSource("Horizontal", "joystick") +
                    Input::GetAxisSource("Horizontal", "script");
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace engine
