#include "platform/input/SdlInput.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/Log.hpp"

namespace engine::input {
namespace {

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
        default:
            return KeyCode::None;
    }
}

}  // namespace

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
    for (auto& [id, pad] : _pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

float SdlInput::StickValue(int raw) {
    float v = std::max(-1.0f, std::min(1.0f, raw / 32767.0f));
    float m = std::fabs(v);
    if (m <= kDeadZone) return 0;
    return std::copysign((m - kDeadZone) / (1 - kDeadZone), v);
}

void SdlInput::SetViewport(float scale, float x, float y, int windowWidth, int windowHeight) {
    _scale = scale > 0 ? scale : 1;
    _x = x;
    _y = y;
    _windowW = std::max(1, windowWidth);
    _windowH = std::max(1, windowHeight);
}

void SdlInput::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        e.cdevice.which = i;
        Handle(e);
    }
}

void SdlInput::SetSource(KeyCode key, Source source, bool down) {
    auto i = static_cast<size_t>(key);
    unsigned before = _held[i];
    _held[i] = down ? before | source : before & ~source;
    bool was = before != 0, now = _held[i] != 0;
    if (was == now) return;
    Input::SetKey(key, now);
    if (onChange) {
        InputEvent e;
        e.kind = now ? InputEvent::Kind::Down : InputEvent::Kind::Up;
        e.key = key;
        onChange(e);
    }
}

void SdlInput::UpdatePads() {
    // The strongest pad wins; on each pad the d-pad overrides the stick.
    float h = 0, v = 0;
    bool south = false, start = false;
    for (auto& [id, p] : _pads) {
        float ph = p.right || p.left ? float(p.right) - float(p.left) : p.stickX;
        float pv = p.up || p.down ? float(p.up) - float(p.down) : p.stickY;
        if (std::fabs(ph) > std::fabs(h)) h = ph;
        if (std::fabs(pv) > std::fabs(v)) v = pv;
        south = south || p.south;
        start = start || p.start;
    }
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
    SetSource(KeyCode::JoystickButton0, kPad, south);
    SetSource(KeyCode::Space, kPad, south);
    SetSource(KeyCode::JoystickButton7, kPad, start);
    SetSource(KeyCode::Escape, kPad, start);
}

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

void SdlInput::FlushPointer() {
    if (!_hasMove) return;
    _hasMove = false;
    PointerAction a;
    a.kind = PointerAction::Kind::Move;
    a.screen = _move;
    a.touch = _moveTouch;
    Input::QueuePointer(a);
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            bool down = e.type == SDL_KEYDOWN;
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
            auto it = _pads.find(e.cdevice.which);
            if (it != _pads.end()) {
                if (it->second.controller) SDL_GameControllerClose(it->second.controller);
                _pads.erase(it);
                Log::Info("gamepad disconnected");
                UpdatePads();
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadState& p = _pads[e.caxis.which];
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
            Pointer(kind, e.tfinger.x * _windowW, e.tfinger.y * _windowH, true);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine::input
