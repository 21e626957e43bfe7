#pragma once
// A game controller that exists only in SDL, played by a pad script: SDL reports it as a pad
// being plugged in and then sends its button and stick events, so the window's real controller
// path (device added, mapping, button and axis events) runs without a physical pad. It is the
// window runner's developer option --virtual-gamepad SCRIPT (docs/headless.md has the format):
//
//     # seconds  command  arguments
//     0.5   tap     a            (south; down now, up 0.1 s later)
//     1.0   press   dpright      (SDL's button names: a b x y back start dpup dpdown dpleft dpright ...)
//     1.2   release dpright
//     2.0   axis    leftx 1      (-1..1; SDL's axis names leftx lefty ...; lefty grows downwards)
//     3.0   scene   Level_1      (wait until Level_1 is the active scene; later times count from then)

#include <string>
#include <vector>

struct _SDL_Joystick;

namespace engine::window {

class VirtualGamepad final {
public:
    struct Event {
        enum class Kind { Press, Release, Axis, Scene };
        double time = 0;
        Kind kind = Kind::Press;
        int control = -1;   // SDL_GameControllerButton or SDL_GameControllerAxis
        float value = 0;    // axis value, -1..1
        std::string scene;  // Kind::Scene
        int line = 0;
    };

    /// Parses a pad script; on error returns false and names the line and what is wrong. A tap
    /// becomes a press and a release 0.1 s later.
    static bool Parse(const std::string& text, std::vector<Event>& out, std::string* error);

    VirtualGamepad() = default;
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    /// Reads the script and plugs the pad in (SDL's game controller subsystem must be running).
    bool Attach(const std::string& file, std::string* error);
    /// Sets every control whose time has come (real seconds since the run began; `scene` is
    /// the active scene), once the pad has been opened as a controller (what came due before
    /// then plays at once). Call before SDL's events are read: SDL turns the changes into events.
    void Apply(double now, const std::string& scene);
    bool Finished() const { return _next >= _events.size(); }

private:
    std::vector<Event> _events;
    size_t _next = 0;
    double _base = 0;  // what the times count from
    int _device = -1;
    _SDL_Joystick* _joystick = nullptr;
};

}  // namespace engine::window
