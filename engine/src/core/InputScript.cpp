/*
 * Turns a text script of timed key, axis, click and drag events into calls on Input. Load reads a
 * file and hands its text to Parse, which checks each line and fills _events in time order; Jitter
 * may then shift the key events, and Apply plays whatever has come due. _next marks the first
 * event not yet played, while _tapsToRelease and _drags carry work over from one Apply call to the
 * next. Jitter rewinds _next, so it belongs before the first Apply.
 */
#include "engine/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "engine/FileReader.hpp"

namespace engine {
namespace {
bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        double d = std::stod(s, &used);
        // stod stops at the first character it cannot use, so "1.5s" gives used 3 against a size
        // of 4 and is refused. It also accepts "inf" and "nan", which the finite check turns away.
        if (used != s.size() || !std::isfinite(d)) return false;
        out = static_cast<float>(d);
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

bool InputScript::Parse(const std::string& text, std::string* error) {
    _events.clear();
    _next = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    double lastTime = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::vector<std::string> words;
        for (std::string w; ls >> w;) words.push_back(w);
        if (words.empty()) continue;
        if (words.size() < 2) return fail("expected '<seconds> <command> ...'");
        InputEvent e;
        e.line = lineNo;
        float t = 0;
        if (!ParseFloat(words[0], t) || t < 0)
            return fail("time '" + words[0] + "' is not a number of seconds >= 0");
        // Apply stops at the first event that is not due, so it relies on this order; equal times
        // are allowed and play in script order.
        if (t + 1e-9 < lastTime) return fail("times must not go backwards");
        lastTime = e.time = t;
        const std::string& cmd = words[1];
        if (cmd == "down" || cmd == "up" || cmd == "tap") {
            if (words.size() != 3) return fail(cmd + " takes one key name");
            e.kind = cmd == "down" ? InputEvent::Kind::Down
                     : cmd == "up" ? InputEvent::Kind::Up
                                   : InputEvent::Kind::Tap;
            e.key = KeyFromName(words[2]);
            if (e.key == KeyCode::None) return fail("unknown key '" + words[2] + "'");
        } else if (cmd == "axis") {
            if (words.size() != 4) return fail("axis takes a name and a value");
            e.kind = InputEvent::Kind::Axis;
            e.text = words[2];
            if (!ParseFloat(words[3], e.value) || e.value < -1 || e.value > 1)
                return fail("axis value must be a number in -1..1");
        } else if (cmd == "click") {
            if (words.size() < 3) return fail("click takes an object path");
            e.kind = InputEvent::Kind::Click;
            // Paths may hold spaces: take the rest of the line.
            std::string rest = line.substr(line.find("click") + 5);
            rest.erase(0, rest.find_first_not_of(" \t"));
            rest.erase(rest.find_last_not_of(" \t\r") + 1);
            e.text = rest;
        } else if (cmd == "drag") {
            if (words.size() != 7) return fail("drag takes x1 y1 x2 y2 seconds");
            e.kind = InputEvent::Kind::Drag;
            float v[5];
            for (int i = 0; i < 5; ++i)
                if (!ParseFloat(words[static_cast<size_t>(i) + 2], v[i])) return fail("drag takes numbers");
            // Zero is allowed: Apply then plays the whole drag in one call.
            if (v[4] < 0) return fail("drag duration must be >= 0");
            e.from = {v[0], v[1]};
            e.to = {v[2], v[3]};
            e.duration = v[4];
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        _events.push_back(std::move(e));
    }
    return true;
}

void InputScript::Jitter(double maxShift, std::uint64_t seed) {
    if (!(maxShift > 0)) return;
    // SplitMix64: a tiny generator of its own, so the shifts depend on the seed alone and the
    // game's random draws are the same with or without jitter.
    std::uint64_t state = seed;
    auto next = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    std::map<KeyCode, double> lastOfKey;
    for (InputEvent& e : _events) {
        // Other kinds keep their time and draw no number, so adding a click to a script leaves the
        // key shifts as they were.
        if (e.kind != InputEvent::Kind::Down && e.kind != InputEvent::Kind::Up &&
            e.kind != InputEvent::Kind::Tap)
            continue;
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
        // The factor lies in [-1, 1): with maxShift 0.1, time 2.0 and unit 0.75 give 2.05.
        double t = std::max(0.0, e.time + (2 * unit - 1) * maxShift);
        // A press shorter than a frame would be lost: the key's next event waits one 60 Hz frame.
        if (auto it = lastOfKey.find(e.key); it != lastOfKey.end()) t = std::max(t, it->second + 1.0 / 60.0);
        // Holds shifted times, so a key's events keep their order: a down moved to 1.05 and an up
        // moved to 1.01 put the up at about 1.067.
        lastOfKey[e.key] = t;
        e.time = t;
    }
    // Shifted keys can pass other events, and Apply needs rising times; a stable sort keeps the
    // existing order among equals.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    _next = 0;
}

bool InputScript::Load(const std::string& file, std::string* error) {
    std::string text, why;
    // Scripts are a few lines of text: 16 MiB is far beyond any real one.
    ReadStatus read = ReadFile(file, text, &why, std::size_t{16} << 20);
    if (read != ReadStatus::Ok) {
        if (error) *error = "cannot open " + file + (read == ReadStatus::Missing ? "" : " (" + why + ")");
        return false;
    }
    if (!Parse(text, &why)) {
        if (error) *error = file + ": " + why;
        return false;
    }
    return true;
}

void InputScript::Apply(double now) {
    // Taps pressed by the previous call are let go before new events play, so a tap stays down
    // from one Apply to the next.
    for (KeyCode k : _tapsToRelease) Input::SetKey(k, false);
    _tapsToRelease.clear();
    // Script times went through float, so 0.1 is stored as about 0.1000000015; without the slack
    // it would miss a call at exactly 0.1.
    constexpr double kEps = 1e-6;
    while (_next < _events.size() && _events[_next].time <= now + kEps) {
        const InputEvent& e = _events[_next++];
        switch (e.kind) {
            case InputEvent::Kind::Down:
                Input::SetKey(e.key, true);
                break;
            case InputEvent::Kind::Up:
                Input::SetKey(e.key, false);
                break;
            case InputEvent::Kind::Tap:
                Input::SetKey(e.key, true);
                _tapsToRelease.push_back(e.key);
                break;
            case InputEvent::Kind::Axis:
                Input::SetAxisSource(e.text, "script", e.value);
                break;
            case InputEvent::Kind::Click: {
                PointerAction a;
                a.kind = PointerAction::Kind::Click;
                a.uiPath = e.text;
                Input::QueuePointer(a);
                break;
            }
            case InputEvent::Kind::Drag:
                _drags.push_back({e, false});
                break;
        }
    }
    // Runs after the event loop so that a drag that has just come due starts in this call.
    for (auto it = _drags.begin(); it != _drags.end();) {
        const InputEvent& e = it->e;
        // A drag from 2.0 lasting 0.5 is halfway at 2.25. The clamp below covers a call slightly
        // early within kEps or one past the end.
        double u = e.duration > 0 ? (now - e.time) / e.duration : 1.0;
        u = std::min(1.0, std::max(0.0, u));
        Vector2 at = e.from + (e.to - e.from) * static_cast<float>(u);
        // The press lands on the start point even when this first call comes late, and the move
        // below then catches up.
        if (!it->started) {
            Input::QueuePointer({PointerAction::Kind::Down, e.from, {}, true});
            it->started = true;
        }
        Input::QueuePointer({PointerAction::Kind::Move, at, {}, true});
        if (u >= 1.0) {
            Input::QueuePointer({PointerAction::Kind::Up, e.to, {}, true});
            it = _drags.erase(it);
        } else {
            ++it;
        }
    }
}

// A tap as the last event needs one more Apply, which releases the key, before this turns true.
bool InputScript::Finished() const {
    return _next >= _events.size() && _drags.empty() && _tapsToRelease.empty();
}

std::string InputScript::Format(const InputEvent& e) {
    std::ostringstream o;
    // The four decimals apply to the numbers further on too, so an axis value of 0.5 prints as
    // 0.5000.
    o << std::fixed << std::setprecision(4) << e.time << ' ';
    switch (e.kind) {
        case InputEvent::Kind::Down:
            o << "down " << KeyName(e.key);
            break;
        case InputEvent::Kind::Up:
            o << "up " << KeyName(e.key);
            break;
        case InputEvent::Kind::Tap:
            o << "tap " << KeyName(e.key);
            break;
        case InputEvent::Kind::Axis:
            o << "axis " << e.text << ' ' << e.value;
            break;
        case InputEvent::Kind::Click:
            o << "click " << e.text;
            break;
        case InputEvent::Kind::Drag:
            o << "drag " << e.from.x << ' ' << e.from.y << ' ' << e.to.x << ' ' << e.to.y << ' '
              << e.duration;
            break;
    }
    return o.str();
}

}  // namespace engine
