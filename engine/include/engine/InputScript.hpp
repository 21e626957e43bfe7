#pragma once
/// The input script: timed key presses and releases, axis values, clicks on UI objects by path
/// and pointer drags. Headless runs replay it; windowed sessions record it (--record).
///
///     # seconds  command  arguments
///     0.0   down  RightArrow
///     1.25  up    RightArrow
///     1.30  tap   Space            (down now, up on the next frame)
///     2.0   axis  Horizontal -0.5  (the "script" source of the axis; 0 to release)
///     3.0   click Canvas/GamePage/PauseButton
///     4.0   drag  960 540 1200 540 0.5   (from x y to x y over seconds, reference pixels)
///
/// An event applies at the start of the first frame whose start time (real seconds since the
/// run began) is at or after its time. docs/headless.md is the full description.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.hpp"
#include "engine/Math.hpp"

namespace engine {

struct InputEvent {
    enum class Kind { Down, Up, Tap, Axis, Click, Drag };
    double time = 0;
    Kind kind = Kind::Down;
    KeyCode key = KeyCode::None;
    std::string text;  // axis name or UI object path
    float value = 0;   // axis value
    Vector2 from, to;  // drag ends
    float duration = 0;
    int line = 0;
};

class InputScript final {
public:
    /// Parses a script. On error returns false and says which line and why.
    bool Parse(const std::string& text, std::string* error);
    bool Load(const std::string& file, std::string* error);

    /// Moves every key event (down, up, tap) by its own random amount in [-maxShift, +maxShift]
    /// seconds, drawn from `seed` (the same seed always gives the same shifts; the game's random
    /// generator is not touched). Times stay >= 0, and the events of one key keep their order, each at
    /// least 1/60 s after the one before (a release never comes before its press, nor in its frame). Axis,
    /// click and drag events keep their times. Call before the first Apply.
    void Jitter(double maxShift, std::uint64_t seed);

    /// Feeds every event due at `now` (real seconds) into Input. Call before each frame.
    void Apply(double now);
    bool Finished() const;
    const std::vector<InputEvent>& events() const { return _events; }

    /// Writes one event as a script line (the recorder uses it).
    static std::string Format(const InputEvent& e);

private:
    std::vector<InputEvent> _events;
    size_t _next = 0;
    std::vector<KeyCode> _tapsToRelease;
    struct ActiveDrag {
        InputEvent e;
        bool started = false;
    };
    std::vector<ActiveDrag> _drags;
};

}  // namespace engine
