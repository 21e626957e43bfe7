/*
 * Translates SDL events into engine keys, axes and pointer actions. Handle is the entry point:
 * keyboard events go straight to SetSource, while most controller events first update that pad's
 * record, from which UpdatePads recomputes the combined axes and buttons. SetSource merges the
 * devices that hold a key and passes on only real changes to Input and onChange. Pointer converts
 * positions with the numbers given to SetViewport and keeps back the latest move until a press, a
 * release or FlushPointer sends it on. Controller mappings should be loaded before
 * OpenControllers, which skips joysticks that SDL has no mapping for.
 */
#include "platform/input/SdlInput.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ControllerMappings.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"

namespace engine::input {
namespace {

// Works on scancodes, which name a key's physical position, so the W, A, S and D positions stay
// together on any keyboard layout.
KeyCode FromScancode(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_S:
            return KeyCode::S;
        case SDL_SCANCODE_W:
            return KeyCode::W;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        // Both Enter keys report as one key code.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_P:
            return KeyCode::P;
        case SDL_SCANCODE_R:
            return KeyCode::R;
        case SDL_SCANCODE_M:
            return KeyCode::M;
        case SDL_SCANCODE_F3:
            return KeyCode::F3;
        case SDL_SCANCODE_F11:
            return KeyCode::F11;
        case SDL_SCANCODE_F12:
            return KeyCode::F12;
        case SDL_SCANCODE_F9:
            return KeyCode::F9;
        case SDL_SCANCODE_B:
            return KeyCode::B;
        case SDL_SCANCODE_C:
            return KeyCode::C;
        case SDL_SCANCODE_E:
            return KeyCode::E;
        case SDL_SCANCODE_F:
            return KeyCode::F;
        case SDL_SCANCODE_G:
            return KeyCode::G;
        case SDL_SCANCODE_H:
            return KeyCode::H;
        case SDL_SCANCODE_I:
            return KeyCode::I;
        case SDL_SCANCODE_J:
            return KeyCode::J;
        case SDL_SCANCODE_K:
            return KeyCode::K;
        case SDL_SCANCODE_L:
            return KeyCode::L;
        case SDL_SCANCODE_N:
            return KeyCode::N;
        case SDL_SCANCODE_O:
            return KeyCode::O;
        case SDL_SCANCODE_Q:
            return KeyCode::Q;
        case SDL_SCANCODE_T:
            return KeyCode::T;
        case SDL_SCANCODE_U:
            return KeyCode::U;
        case SDL_SCANCODE_V:
            return KeyCode::V;
        case SDL_SCANCODE_X:
            return KeyCode::X;
        case SDL_SCANCODE_Y:
            return KeyCode::Y;
        case SDL_SCANCODE_Z:
            return KeyCode::Z;
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_1:
            return KeyCode::Alpha1;
        case SDL_SCANCODE_2:
            return KeyCode::Alpha2;
        case SDL_SCANCODE_3:
            return KeyCode::Alpha3;
        case SDL_SCANCODE_4:
            return KeyCode::Alpha4;
        case SDL_SCANCODE_5:
            return KeyCode::Alpha5;
        case SDL_SCANCODE_6:
            return KeyCode::Alpha6;
        case SDL_SCANCODE_7:
            return KeyCode::Alpha7;
        case SDL_SCANCODE_8:
            return KeyCode::Alpha8;
        case SDL_SCANCODE_9:
            return KeyCode::Alpha9;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            // Handle drops None, so a key missing from this table changes no state, though its
            // event still counts as input.
            return KeyCode::None;
    }
}

}  // namespace

SdlInput::SdlInput() = default;

// The map owns the open controller handles, so this object must go before SDL's controller
// subsystem is shut down. A record made by an axis or button event can have a null handle.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : _pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// Clamping comes first because -32768 / 32767 lies just below -1. The part beyond the dead zone is
// stretched back to the full range, so the value grows from 0 instead of jumping to 0.25 at the
// edge. A raw 16384 is about 0.5 and becomes (0.5 - 0.25) / 0.75, about 0.33; a raw 8000 is about
// 0.24 and becomes 0. The sign is put back last.
float SdlInput::StickValue(int raw) {
    float v = std::max(-1.0f, std::min(1.0f, raw / 32767.0f));
    float m = std::fabs(v);
    if (m <= kDeadZone) return 0;
    return std::copysign((m - kDeadZone) / (1 - kDeadZone), v);
}

void SdlInput::SetViewport(float scale, float x, float y, int windowWidth, int windowHeight) {
    // Pointer divides by the scale, so a zero or negative one is replaced by 1.
    _scale = scale > 0 ? scale : 1;
    _x = x;
    _y = y;
    _windowW = std::max(1, windowWidth);
    _windowH = std::max(1, windowHeight);
}

void SdlInput::LoadControllerMappings() {
    std::vector<std::string> files;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("STARLOCK_GAMECONTROLLERDB"); env && *env) files.emplace_back(env);
    files.push_back((PlayerPrefs::DataFolder() / "gamecontrollerdb.txt").string());
    for (const std::string& file : files) ControllerMappings::LoadFile(file);
}

// Feeds a made-up "device added" event to Handle for each controller, so pads present at start and
// pads plugged in later take the same path. SDL may report the same pads by event too; Handle
// recognises those by instance id.
void SdlInput::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        // For an "added" event this field is the device index, not the instance id that the other
        // controller events carry.
        e.cdevice.which = i;
        Handle(e);
    }
}

// Each key has a bit mask of the sources holding it, and it counts as down while any bit is set.
// If the keyboard (1) and a pad (2) both hold Space, the mask is 3; letting go on the keyboard
// leaves 2 and reports nothing, and letting go on the pad gives 0 and one Up. The key indexes the
// array directly, so it must be below KeyCode::Count.
void SdlInput::SetSource(KeyCode key, Source source, bool down) {
    auto i = static_cast<size_t>(key);
    unsigned before = _held[i];
    _held[i] = down ? before | source : before & ~source;
    bool was = before != 0, now = _held[i] != 0;
    if (was == now) return;
    // Input is updated before the callback runs.
    Input::SetKey(key, now);
    if (onChange) {
        InputEvent e;
        e.kind = now ? InputEvent::Kind::Down : InputEvent::Kind::Up;
        e.key = key;
        onChange(e);
    }
}

// Recomputes everything from all pad records rather than applying one change, so it must run after
// a record changes or is erased. That is also how a removed pad lets go of what it held.
void SdlInput::UpdatePads() {
    // The strongest pad wins; on each pad the d-pad overrides the stick.
    float h = 0, v = 0;
    bool south = false, start = false, east = false;
    for (auto& [id, p] : _pads) {
        // Left and right pressed together give 0, even if the stick is pushed, because either
        // button is enough to override it.
        float ph = p.right || p.left ? float(p.right) - float(p.left) : p.stickX;
        float pv = p.up || p.down ? float(p.up) - float(p.down) : p.stickY;
        // Compares magnitudes but keeps the sign: a stick at 0.4 on one pad loses to d-pad left,
        // -1, on another. On a tie the pad with the lower instance id stays, as the map is ordered
        // by id.
        if (std::fabs(ph) > std::fabs(h)) h = ph;
        if (std::fabs(pv) > std::fabs(v)) v = pv;
        south = south || p.south;
        start = start || p.start;
        east = east || p.east;
    }
    // Reports an axis only when its value differs from the last one sent, which `last` keeps in
    // the member passed by reference. An exact comparison is enough, since unchanged records give
    // the same float again.
    auto axis = [&](const char* name, float value, float& last) {
        if (value == last) return;
        last = value;
        Input::SetAxisSource(name, "gamepad", value);
        if (onChange) {
            InputEvent e;
            e.kind = InputEvent::Kind::Axis;
            e.text = name;
            e.value = value;
            onChange(e);
        }
    };
    axis("Horizontal", h, _axisH);
    axis("Vertical", v, _axisV);
    // Some buttons drive two keys: south is also Space and start is also Escape. Calling SetSource
    // every time is harmless, because it returns early when the key's state stays the same.
    SetSource(KeyCode::JoystickButton0, kPad, south);
    SetSource(KeyCode::Space, kPad, south);
    SetSource(KeyCode::JoystickButton7, kPad, start);
    SetSource(KeyCode::JoystickButton1, kPad, east);
    SetSource(KeyCode::Escape, kPad, start);
}

// Subtracts the viewport's offset, then divides by its scale: with an offset of 100 and a scale of
// 0.5, window x 600 becomes (600 - 100) / 0.5 = 1000. A move is only stored, replacing an earlier
// one still waiting; presses and releases are queued at once.
void SdlInput::Pointer(PointerAction::Kind kind, float windowX, float windowY, bool touch) {
    PointerAction a;
    a.kind = kind;
    a.screen = {(windowX - _x) / _scale, (windowY - _y) / _scale};
    a.touch = touch;
    if (kind == PointerAction::Kind::Move) {
        _hasMove = true;
        _move = a.screen;
        _moveTouch = touch;
        return;
    }
    FlushPointer();  // a move before a press lands first
    Input::QueuePointer(a);
}

// Does nothing when no move is waiting. A move with no press or release after it stays here until
// this is called, so the frame loop has to call it.
void SdlInput::FlushPointer() {
    if (!_hasMove) return;
    _hasMove = false;
    PointerAction a;
    a.kind = PointerAction::Kind::Move;
    a.screen = _move;
    a.touch = _moveTouch;
    Input::QueuePointer(a);
}

// Returns true for every event type listed here, even when the event is then ignored, such as a
// key repeat or a right click. Only other types return false.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat adds nothing, as the key's source bit is already set by the first press.
            if (e.key.repeat) return true;
            bool down = e.type == SDL_KEYDOWN;
            // The back key has its own source bit, so releasing it does not release an Escape that
            // the keyboard still holds.
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                SetSource(KeyCode::Escape, kBackKey, down);  // the phone's back key
                return true;
            }
            KeyCode k = FromScancode(e.key.keysym.scancode);
            if (k != KeyCode::None) SetSource(k, kKeyboard, down);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return true;
            // Records are keyed by instance id because the later axis, button and removal events
            // name the pad that way, while device indices shift as pads come and go.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (_pads.count(id)) {
                SDL_GameControllerClose(c);  // already open (added at start and by event)
                return true;
            }
            _pads[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            Log::Info(std::string("gamepad connected: ") + (name ? name : "unknown"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here `which` is the instance id, so it can be looked up directly.
            auto it = _pads.find(e.cdevice.which);
            if (it != _pads.end()) {
                if (it->second.controller) SDL_GameControllerClose(it->second.controller);
                _pads.erase(it);
                Log::Info("gamepad disconnected");
                // Runs after the erase, so that keys and axes held only by this pad are released.
                UpdatePads();
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadState& p = _pads[e.caxis.which];
            // Only the left stick is used; movement on other axes returns before UpdatePads.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                p.stickX = StickValue(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                p.stickY = -StickValue(e.caxis.value);  // SDL's y points down
            else
                return true;
            UpdatePads();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadState& p = _pads[e.cbutton.which];
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    p.south = down;
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    p.start = down;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    p.east = down;
                    break;
                // Holds Escape directly through SetSource, with no field in the pad's record, so
                // there is nothing for UpdatePads to recompute.
                case SDL_CONTROLLER_BUTTON_BACK:
                    SetSource(KeyCode::Escape, kBackKey, down);
                    return true;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    p.left = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    p.right = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    p.up = down;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    p.down = down;
                    break;
                default:
                    return true;
            }
            UpdatePads();
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches, marked with this id. The finger cases
            // below handle touches, so without this test one tap would arrive twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Kind::Down : PointerAction::Kind::Up,
                    float(e.button.x), float(e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Pointer(PointerAction::Kind::Move, float(e.motion.x), float(e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            auto kind = e.type == SDL_FINGERDOWN ? PointerAction::Kind::Down
                        : e.type == SDL_FINGERUP ? PointerAction::Kind::Up
                                                 : PointerAction::Kind::Move;
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // coordinates first: 0.5 in a window 1920 wide is 960. Pointer then treats them like
            // mouse positions.
            Pointer(kind, e.tfinger.x * _windowW, e.tfinger.y * _windowH, true);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::input
