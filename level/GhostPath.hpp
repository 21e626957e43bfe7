#pragma once
/// The path of one run, as its ghost plays it back: where the player's picture was, which way it
/// faced and which picture it showed, sampled kSampleRate times per second of the run's clock
/// (game seconds from the end of the vortex intro). Saved beside the run's replay file as text:
///
///     # Starlock ghost path
///     #@ ghost 1
///     #@ level Level_1
///     #@ version 0.4.0
///     #@ time 14.317
///     #@ sprite sprites/player_idle_0.png
///     #@ sprite sprites/player_run_0.png
///     3512 -1250 0 1      x and y in thousandths of a unit, facing (1 = flipped), picture
///
/// Read with Parse or Load, which refuse a damaged, oversized or hostile file with its line.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.hpp"

namespace starlock {

struct GhostSample {
    float x = 0, y = 0;       // world position of the picture
    std::uint8_t sprite = 0;  // index into GhostPath::sprites
    bool flipX = false;
};

class GhostPath final {
public:
    /// Samples per second of the run's clock.
    static constexpr float kSampleRate = 60;
    /// The longest path kept: 30 minutes.
    static constexpr std::size_t kMaxSamples = 30 * 60 * 60;
    /// Pictures one path may name.
    static constexpr std::size_t kMaxSprites = 64;
    /// The largest path file read.
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    std::string level;
    std::string version;
    /// The run's time, game seconds from the end of the intro to the door.
    float seconds = 0;
    /// The asset paths of the pictures (under "sprites/").
    std::vector<std::string> sprites;
    std::vector<GhostSample> samples;

    /// Empty path; keeps the room reserved.
    void Clear();
    /// Room for a path of ordinary length, so that recording one allocates nothing.
    void Reserve();
    /// The sample for `seconds` into the run (the last one past its end); null when empty.
    const GhostSample* At(double seconds) const;

    std::string Format() const;
    bool Parse(const std::string& text, std::string* error);
    /// False with "FILE: line N: why", or "cannot open FILE ..." (a missing file is `missing`).
    bool Load(const std::string& file, std::string* error, bool* missing = nullptr);
};

}  // namespace starlock
