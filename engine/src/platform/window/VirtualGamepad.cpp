/*
 * Plays a text script of timed button and axis changes through an SDL virtual joystick. Attach
 * reads the file, has Parse turn it into an ordered event list, then attaches and opens the
 * device. Apply, called with the current time and scene name, works forward through that list and
 * sends what is due. Event times count from a base that moves whenever an awaited scene is
 * reached.
 */
#include "platform/window/VirtualGamepad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/FileReader.hpp"
#include "engine/Log.hpp"

namespace engine::window {
namespace {

// How long a tap holds its button; at 60 frames a second that is about six frames.
constexpr double kTapSeconds = 0.1;
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

bool Fail(std::string* error, int line, const std::string& what) {
    if (error) *error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// std::stod stops at the first character it can't use, so "1.5x" is caught by comparing the used
// length. Text with no number, or one out of range, throws and also ends as false.
bool ParseNumber(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

// Stops at the first bad line and returns false; by then `out` may already hold the events of
// earlier lines, so use it only on true.
bool VirtualGamepad::Parse(const std::string& text, std::vector<Event>& out, std::string* error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double last = 0;  // times never go backwards within a part (a scene line starts a new one)
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string timeText, command;
        // Blank and comment-only lines end here, but they were counted, so errors still name the
        // right line.
        if (!(words >> timeText)) continue;
        if (!(words >> command)) return Fail(error, lineNo, "a time needs a command after it");
        double time = 0;
        if (!ParseNumber(timeText, time) || time < 0)
            return Fail(error, lineNo, "'" + timeText + "' is not a time in seconds (0 or more)");
        // A scene line starts a part of its own, whatever its time.
        if (command != "scene" && time < last) return Fail(error, lineNo, "times go backwards");
        last = time;
        Event e;
        e.time = time;
        e.line = lineNo;
        std::string name, extra;
        if (!(words >> name)) return Fail(error, lineNo, command + " needs a name");
        if (command == "press" || command == "release" || command == "tap") {
            const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
            if (b == SDL_CONTROLLER_BUTTON_INVALID)
                return Fail(error, lineNo, "'" + name + "' is not a button (a b x y back start dpup ...)");
            // The controller button number doubles as the joystick button index that Apply sets.
            e.control = b;
            e.kind = command == "release" ? Event::Kind::Release : Event::Kind::Press;
            out.push_back(e);
            if (command == "tap") {
                // "1 tap a" becomes a press at 1.0 and a release at 1.1.
                e.kind = Event::Kind::Release;
                e.time += kTapSeconds;
                out.push_back(e);
            }
        } else if (command == "axis") {
            const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
            if (a == SDL_CONTROLLER_AXIS_INVALID)
                return Fail(error, lineNo, "'" + name + "' is not an axis (leftx lefty rightx righty ...)");
            std::string valueText;
            double value = 0;
            if (!(words >> valueText) || !ParseNumber(valueText, value) || value < -1 || value > 1)
                return Fail(error, lineNo, "axis " + name + " needs a value in -1..1");
            e.kind = Event::Kind::Axis;
            e.control = a;
            e.value = static_cast<float>(value);
            out.push_back(e);
        } else if (command == "scene") {
            e.kind = Event::Kind::Scene;
            e.scene = name;
            out.push_back(e);
            // Times in the new part count from the moment the scene is reached, so they may start
            // at 0 again.
            last = 0;
        } else {
            return Fail(error, lineNo,
                        "unknown command '" + command + "' (press, release, tap, axis, scene)");
        }
        if (words >> extra) return Fail(error, lineNo, "unexpected '" + extra + "' at the end");
    }
    // A tap's release may come after a later line's time: keep each part in time order.
    auto part = out.begin();
    // Scene events are borders that never move; only the stretches between them are sorted. "1 tap
    // a" followed by "1.05 press b" is stored as 1.0, 1.1, 1.05 and comes out as 1.0, 1.05, 1.1.
    // The stable sort keeps script order for equal times.
    while (part != out.end()) {
        auto end = std::find_if(part, out.end(), [](const Event& e) { return e.kind == Event::Kind::Scene; });
        std::stable_sort(part, end, [](const Event& a, const Event& b) { return a.time < b.time; });
        part = end == out.end() ? end : end + 1;
    }
    return true;
}

// Undoes Attach in reverse order: the joystick is closed before its device is detached.
VirtualGamepad::~VirtualGamepad() {
    if (_joystick) SDL_JoystickClose(_joystick);
    if (_device >= 0) SDL_JoystickDetachVirtual(_device);
}

bool VirtualGamepad::Attach(const std::string& file, std::string* error) {
    std::string text, why;
    if (ReadFile(file, text, &why, kMaxScriptBytes) != ReadStatus::Ok) {
        if (error) *error = file + ": " + why;
        return false;
    }
    if (!Parse(text, _events, &why)) {
        if (error) *error = file + ": " + why;
        return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Starlock virtual gamepad";
    // Every standard control, so that SDL maps button i to controller button i.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    // Shifting 1 left by n and subtracting 1 sets the lowest n bits: six axes give 63.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    _device = SDL_JoystickAttachVirtualEx(&desc);
    if (_device < 0) {
        if (error) *error = std::string("SDL could not attach a virtual joystick: ") + SDL_GetError();
        return false;
    }
    _joystick = SDL_JoystickOpen(_device);
    if (!_joystick) {
        if (error) *error = std::string("SDL could not open the virtual joystick: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(_device);
        // Marks the device as gone, so that the destructor doesn't detach it a second time.
        _device = -1;
        return false;
    }
    Log::Info("virtual gamepad attached (" + std::to_string(_events.size()) + " events from " + file + ")");
    return true;
}

// Sends every event that has come due since the last call, in list order, and stops at the first
// that must wait. `now` has to be on one steadily rising clock, since the base is taken from it.
void VirtualGamepad::Apply(double now, const std::string& scene) {
    if (!_joystick) return;
    // Until the window has opened the pad as a controller (on SDL's "device added"), SDL would
    // turn its changes into no controller events.
    if (!SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(_joystick))) return;
    while (_next < _events.size()) {
        const Event& e = _events[_next];
        // The tiny allowance keeps rounding in the sum from holding an event back for another
        // frame.
        if (now < _base + e.time - 1e-9) return;
        switch (e.kind) {
            case Event::Kind::Scene:
                // `_next` stays put, so nothing later plays until this scene is active. The scene
                // line's own time must have passed first, counted from the previous base.
                if (scene != e.scene) return;  // wait for it
                // If the scene is seen at 12.5, an event at time 2 after it plays at 14.5.
                _base = now;
                break;
            case Event::Kind::Press:
            case Event::Kind::Release:
                SDL_JoystickSetVirtualButton(_joystick, e.control, e.kind == Event::Kind::Press ? 1 : 0);
                break;
            case Event::Kind::Axis: {
                const float v = std::clamp(e.value, -1.0f, 1.0f);
                // The 16-bit range is lopsided, so each sign has its own factor: -1 gives -32768,
                // 1 gives 32767 and 0.5 rounds to 16384.
                SDL_JoystickSetVirtualAxis(
                    _joystick, e.control,
                    static_cast<Sint16>(std::lround(v * (v < 0 ? 32768.0f : 32767.0f))));
                break;
            }
        }
        ++_next;
    }
}

}  // namespace engine::window
