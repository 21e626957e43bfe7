#pragma once
// Turns SDL events into the engine's input state: keyboard keys, game controllers (hot-plug,
// left stick and d-pad to the axes, south button to jump, start to pause), the device back key,
// and mouse and touch as pointer actions in reference pixels. Every change it makes can be
// reported as an input-script event, which is how --record writes its file.

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/Input.hpp"
#include "engine/InputScript.hpp"

// SDL types by name only, so that tests and the window need not agree on SDL's include path.
union SDL_Event;
struct _SDL_GameController;

namespace engine::input {

class SdlInput final {
public:
    /// Stick values inside this magnitude read as 0; the rest is rescaled to 0..1.
    static constexpr float kDeadZone = 0.25f;

    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Where the reference screen lies in the window, in window coordinates (for the pointer).
    void SetViewport(float scale, float x, float y, int windowWidth, int windowHeight);
    /// Handles one event; returns true when it was input.
    bool Handle(const SDL_Event& e);
    /// Opens every controller already plugged in (the window calls it once at start).
    /// Adds SDL's community controller mappings, so that uncommon pads work: the file named by
    /// $STARLOCK_GAMECONTROLLERDB, then gamecontrollerdb.txt in the data folder, when present.
    void LoadControllerMappings();
    void OpenControllers();
    /// Queues the last pointer move of the frame (moves are merged to one per frame).
    void FlushPointer();

    /// Receives each key or axis change as an input-script event (time left 0).
    std::function<void(const InputEvent&)> onChange;

    /// Maps a stick reading (-32768..32767) to -1..1 with the dead zone.
    static float StickValue(int raw);

private:
    enum Source : unsigned { kKeyboard = 1, kPad = 2, kBackKey = 4 };
    struct PadState {
        _SDL_GameController* controller = nullptr;
        float stickX = 0, stickY = 0;
        bool left = false, right = false, up = false, down = false;
        bool south = false, start = false, east = false;
    };

    void SetSource(KeyCode key, Source source, bool down);
    void UpdatePads();
    void Pointer(PointerAction::Kind kind, float windowX, float windowY, bool touch = false);

    std::array<unsigned, static_cast<size_t>(KeyCode::Count)> _held{};
    std::map<std::int32_t, PadState> _pads;  // by joystick instance id
    float _axisH = 0, _axisV = 0;
    float _scale = 1, _x = 0, _y = 0;
    int _windowW = 1920, _windowH = 1080;
    bool _hasMove = false;
    bool _moveTouch = false;
    Vector2 _move;
};

}  // namespace engine::input
