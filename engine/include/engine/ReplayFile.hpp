#pragma once
/// A saved run: an input script (the `--input` format) with a header of `#@` lines that say which
/// level it plays, which build saved it, the seed, the random generator's state where the level
/// started, the stored preferences the level read and the length of every frame. To the input
/// script reader the header is comments, so a replay file also plays with `--input`.
///
///     # Starlock replay: play it with  starlock --replay FILE
///     #@ replay 1
///     #@ level Level_1
///     #@ version 0.4.0
///     #@ seed 1
///     #@ random 2654435769 608135816 3084996962 2242054355
///     #@ pref HeathPlayer=int:3
///     #@ frames 0.016666668*1320
///     1.350000 down LeftArrow
///
/// docs/headless.md describes every line. A file from outside is read with Load, which refuses a
/// damaged, truncated, oversized or hostile one with the file and line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/InputScript.hpp"
#include "engine/RunJournal.hpp"

namespace engine {

struct ReplayFile final {
    /// The largest replay file read (the input script reader's own limit).
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    /// Most `pref` lines one file may hold.
    static constexpr std::size_t kMaxPrefs = 1000;

    /// The scene it plays: a build-list name (letters, digits, '_' and '-', at most 64).
    std::string level;
    /// The version of the build that saved it (printable, at most 64 characters).
    std::string version;
    std::uint64_t seed = 1;
    /// The random generator's state where the level started (none: the seed's own).
    std::optional<std::array<std::uint32_t, 4>> random;
    /// Preferences as `--pref` takes them: KEY and "int:3", "float:0.5" or "string:abc".
    std::vector<std::pair<std::string, std::string>> prefs;
    /// The length of every frame of the run, in order (empty: frames of the runner's --dt).
    std::vector<FrameSpan> frames;
    /// The input, as parsed by the input script reader.
    InputScript script;

    /// Reads a replay from text; false with "line N: why" on anything it does not accept.
    bool Parse(const std::string& text, std::string* error);
    /// Reads a file (at most kMaxBytes); false with "FILE: line N: why" or "cannot open FILE ...".
    bool Load(const std::string& file, std::string* error);
    /// The file's text: the header, then one line per event.
    std::string Format() const;
    /// Every frame of `frames` added up.
    std::uint64_t FrameCount() const;

    /// The run the journal holds now, as a replay of `level` saved by `version` with `seed`.
    static ReplayFile FromJournal(const std::string& level, const std::string& version, std::uint64_t seed);
};

}  // namespace engine
