/*
 * Keeps a sign's label in step with the current bindings. Each frame Update asks GamepadInUse
 * which kind of device spoke last, then shows either the fixed pad text or the string KeysText
 * builds through KeyCap. The device state belongs to the whole file, so all signs agree on it, and
 * it is sampled once per frame number however many signs ask.
 */
#include "level/KeyHint.hpp"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/Input.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

namespace {
// The device that was used last, shared by every sign: 0 keyboard (the start), 1 gamepad.
int g_device = 0;
// Starts at the largest value so that a first call in frame 0 still samples the devices.
std::uint64_t g_lookedAtFrame = ~0ull;

bool IsPadKey(KeyCode key) {
    return key == KeyCode::JoystickButton0 || key == KeyCode::JoystickButton1 ||
           key == KeyCode::JoystickButton7;
}

void LookAtDevices() {
    if (g_lookedAtFrame == Time::frameCount) return;
    g_lookedAtFrame = Time::frameCount;
    const KeyCode down = Input::FirstKeyDown();
    // The stick has to pass half its travel, so a slight drift off centre does not switch the
    // signs.
    const bool padMoved = std::fabs(Input::GetAxisSource("Horizontal", "gamepad")) > 0.5f ||
                          std::fabs(Input::GetAxisSource("Vertical", "gamepad")) > 0.5f;
    // Pad input wins when both devices act in one frame. F12, F3 and F11 leave the device as it
    // was, and so does a frame without input.
    if (padMoved || (down != KeyCode::None && IsPadKey(down)))
        g_device = 1;
    else if (down != KeyCode::None && down != KeyCode::F12 && down != KeyCode::F3 && down != KeyCode::F11)
        g_device = 0;
}
}  // namespace

std::string KeyHint::KeyCap(KeyCode key) {
    switch (key) {
        case KeyCode::LeftArrow:
            return "\u2190";
        case KeyCode::RightArrow:
            return "\u2192";
        case KeyCode::UpArrow:
            return "\u2191";
        case KeyCode::DownArrow:
            return "\u2193";
        case KeyCode::Space:
            return "SPACE";
        case KeyCode::Return:
            return "ENTER";
        case KeyCode::Escape:
            return "ESC";
        case KeyCode::None:
            return "";
        default:
            break;
    }
    std::string name = KeyName(key);
    // Digit keys lose their five-letter prefix: "Alpha7" reads "7".
    if (name.rfind("Alpha", 0) == 0) return name.substr(5);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string KeyHint::KeysText() const {
    std::string out;
    for (int slot = 0; slot < InputActions::kSlots; ++slot) {
        std::string line;
        for (int action : actions) {
            if (action < 0 || action >= static_cast<int>(InputAction::Count)) continue;
            const std::string cap = KeyCap(InputActions::Binding(static_cast<InputAction>(action), slot));
            // An unbound slot gives an empty cap; skipping it avoids stray spaces and blank lines.
            if (cap.empty()) continue;
            if (!line.empty()) line += ' ';
            line += cap;
        }
        if (line.empty()) continue;
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

bool KeyHint::GamepadInUse() {
    LookAtDevices();
    return g_device == 1;
}

void KeyHint::ResetDevice() {
    g_device = 0;
    g_lookedAtFrame = ~0ull;
}

void KeyHint::Update() {
    if (!text) text = GetComponent<Text>();
    Text* label = text.Get();
    if (!label) return;
    // A sign without pad text keeps showing its keys even while the pad is in use.
    const std::string shown = GamepadInUse() && !gamepadText.empty() ? gamepadText : KeysText();
    if (label->text != shown) label->text = shown;
}

}  // namespace starlock
