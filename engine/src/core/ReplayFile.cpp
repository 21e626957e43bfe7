/*
 * Reads and writes replay files: text in which "#@" lines carry the settings of a run and the
 * remaining text carries its input events. Load reads a file and hands it to Parse, which checks
 * the directives itself and then gives the whole text to the input script's parser. Format writes
 * the same layout back, and FromJournal fills a replay from the recorded run. Parse and Format
 * must change together, since one has to accept what the other writes.
 */
#include "engine/ReplayFile.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/FileReader.hpp"

namespace engine {
namespace {

// Parse strips this prefix with substr(2), so its length must stay two characters.
constexpr const char* kReplayDirective = "#@";
/// A run of frames no longer than the runner's longest run.
constexpr std::uint64_t kMaxReplayFrames = 100000000;

// Succeeds only if the number uses up the whole text: "12" passes, while "12x", " 12", "+12" and
// an empty string fail, as does a value too large for T. With an unsigned T, "-1" fails too.
template <class T>
bool ReplayParseWhole(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

bool IsReplayLevelName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The unsigned char matters: passing a negative char to std::isalnum is undefined.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

// Refuses control characters, tab and line breaks included, which keeps a value on its one line.
// Bytes from 0x80 up pass, so UTF-8 text is allowed; `max` counts bytes, not characters.
bool IsReplayPrintable(const std::string& text, std::size_t max) {
    if (text.size() > max) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string ReplayFloatText(float value) {
    char buffer[32];
    // to_chars without a precision writes the shortest text that reads back as the same float.
    auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, p) : "0";
}

/// One event as a line: six decimals of time (the reader applies an event at the first frame
/// starting at or after it) and axis values that read back exactly.
std::string ReplayLine(const InputEvent& e) {
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", e.time);
    if (e.kind == InputEvent::Kind::Axis)
        return std::string(time) + " axis " + e.text + " " + ReplayFloatText(e.value);
    // Swaps the first word of the script's own format, the time, for the six-decimal one and keeps
    // the rest.
    std::string line = InputScript::Format(e);
    line.replace(0, line.find(' '), time);
    return line;
}

}  // namespace

// Starts from an empty replay, so nothing of an earlier one remains. On failure the object keeps
// what was read before the bad line; use it only after a true result.
bool ReplayFile::Parse(const std::string& text, std::string* error) {
    *this = ReplayFile();
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    bool sawReplay = false, sawLevel = false, sawVersion = false;
    std::uint64_t frames = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++lineNo;
        // Lets files with CRLF line ends read the same as those with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(kReplayDirective, 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string key;
        words >> key;
        std::string rest;
        std::getline(words, rest);
        // Drops the blanks between key and value. With nothing but blanks, the search gives npos
        // and the erase empties the string.
        rest.erase(0, rest.find_first_not_of(" \t"));
        if (key == "replay") {
            if (rest != "1") return fail("this game reads replay format 1, not '" + rest.substr(0, 32) + "'");
            // The format line must come before the other directives, so that no setting is
            // interpreted before the format is known.
            sawReplay = true;
        } else if (!sawReplay) {
            return fail("the first '#@' line must be '#@ replay 1'");
        } else if (key == "level") {
            if (sawLevel) return fail("a second level line");
            if (!IsReplayLevelName(rest))
                return fail("'level' takes a scene name (letters, digits, _ and -, at most 64)");
            level = rest;
            sawLevel = true;
        } else if (key == "version") {
            if (sawVersion) return fail("a second version line");
            if (rest.empty() || !IsReplayPrintable(rest, 64))
                return fail("'version' takes the build's version (printable, at most 64 characters)");
            version = rest;
            sawVersion = true;
        } else if (key == "seed") {
            // A repeated seed or random line is accepted and the last one counts, unlike level and
            // version, where a second line is an error.
            if (!ReplayParseWhole(rest, seed)) return fail("'seed' takes a whole number >= 0");
        } else if (key == "random") {
            std::istringstream parts(rest);
            std::array<std::uint32_t, 4> state{};
            std::string word;
            for (auto& s : state)
                if (!(parts >> word) || !ReplayParseWhole(word, s))
                    return fail("'random' takes four 32-bit numbers");
            // A fifth word is an error, not ignored.
            if (parts >> word) return fail("'random' takes four 32-bit numbers");
            random = state;
        } else if (key == "pref") {
            if (prefs.size() >= kMaxPrefs)
                return fail("more than " + std::to_string(kMaxPrefs) + " pref lines");
            const auto eq = rest.find('=');
            // The colon is searched for after the '=', so a key may contain one:
            // "ui:volume=float:0.5" splits into key "ui:volume", type "float" and value "0.5". A
            // string value may hold further '=' and ':' characters.
            const auto colon = eq == std::string::npos ? eq : rest.find(':', eq);
            if (eq == std::string::npos || eq == 0 || colon == std::string::npos ||
                !IsReplayPrintable(rest, 2048))
                return fail("'pref' takes KEY=int:N, KEY=float:X or KEY=string:TEXT");
            const std::string type = rest.substr(eq + 1, colon - eq - 1), value = rest.substr(colon + 1);
            // The numbers are parsed just to validate them. What gets stored is the text after
            // '=', type included, which Format can write back unchanged.
            int i = 0;
            float f = 0;
            // from_chars accepts "inf" and "nan", so floats need the separate isfinite check.
            if (type == "int"     ? !ReplayParseWhole(value, i)
                : type == "float" ? !ReplayParseWhole(value, f) || !std::isfinite(f)
                                  : type != "string")
                return fail("'pref' takes KEY=int:N, KEY=float:X or KEY=string:TEXT");
            prefs.emplace_back(rest.substr(0, eq), rest.substr(eq + 1));
        } else if (key == "frames") {
            std::istringstream parts(rest);
            for (std::string item; parts >> item;) {
                const auto star = item.find('*');
                FrameSpan span;
                // Written as !(seconds > 0) so that NaN is refused too, since comparisons with NaN
                // are false.
                if (star == std::string::npos || !ReplayParseWhole(item.substr(0, star), span.seconds) ||
                    !ReplayParseWhole(item.substr(star + 1), span.count) || !(span.seconds > 0) ||
                    span.seconds > 1 || span.count == 0)
                    return fail("'frames' takes SECONDS*COUNT items, each frame in (0, 1] s");
                // The total runs across all frames lines: "0.02*100 0.01*20" adds 120 frames in
                // two spans. The local counter hides the member of the same name, hence
                // this->frames below.
                frames += span.count;
                if (frames > kMaxReplayFrames)
                    return fail("more than " + std::to_string(kMaxReplayFrames) + " frames");
                this->frames.push_back(span);
            }
        } else {
            return fail("unknown replay line '#@ " + key.substr(0, 32) + "'");
        }
    }
    lineNo = 0;
    if (!sawReplay) return fail("not a replay: no '#@ replay 1' line");
    if (!sawLevel) return fail("the replay names no level ('#@ level NAME')");
    if (!sawVersion) return fail("the replay names no version ('#@ version TEXT')");
    // The script parser gets the full text, directives included, and reports its errors in its own
    // words.
    return script.Parse(text, error);
}

bool ReplayFile::Load(const std::string& file, std::string* error) {
    std::string text, why;
    const ReadStatus read = ReadFile(file, text, &why, kMaxBytes);
    if (read != ReadStatus::Ok) {
        // A missing file is reported plainly; other read failures add the reader's reason.
        if (error) *error = "cannot open " + file + (read == ReadStatus::Missing ? "" : " (" + why + ")");
        return false;
    }
    if (!Parse(text, &why)) {
        // A check of the whole file (a missing line) has no line of its own.
        if (why.rfind("line 0: ", 0) == 0) why.erase(0, 8);
        if (error) *error = file + ": " + why;
        return false;
    }
    return true;
}

std::string ReplayFile::Format() const {
    std::string out =
        "# Starlock replay: play it with  starlock --replay FILE  (add --headless for the verdict)\n";
    // The format line goes first because Parse refuses any other directive before it.
    out += "#@ replay 1\n#@ level " + level + "\n#@ version " + version + "\n";
    out += "#@ seed " + std::to_string(seed) + "\n";
    // Written only when a generator state was recorded; on reading, a file without this line
    // leaves `random` as a new replay has it.
    if (random)
        out += "#@ random " + std::to_string((*random)[0]) + " " + std::to_string((*random)[1]) + " " +
               std::to_string((*random)[2]) + " " + std::to_string((*random)[3]) + "\n";
    for (const auto& [key, value] : prefs) out += "#@ pref " + key + "=" + value + "\n";
    // Sixteen spans per line keep the lines short: 40 spans become lines of 16, 16 and 8, which
    // Parse joins again in order.
    for (std::size_t i = 0; i < frames.size(); i += 16) {
        out += "#@ frames";
        for (std::size_t k = i; k < frames.size() && k < i + 16; ++k)
            out += " " + ReplayFloatText(frames[k].seconds) + "*" + std::to_string(frames[k].count);
        out += "\n";
    }
    for (const InputEvent& e : script.events()) out += ReplayLine(e) + "\n";
    return out;
}

// Counts frames, not spans: spans of 100 and 20 frames give 120.
std::uint64_t ReplayFile::FrameCount() const {
    std::uint64_t n = 0;
    for (const FrameSpan& s : frames) n += s.count;
    return n;
}

// Level, version and seed come from the caller; generator state, prefs, frames and events come
// from RunJournal as it stands at the time of the call.
ReplayFile ReplayFile::FromJournal(const std::string& level, const std::string& version, std::uint64_t seed) {
    ReplayFile r;
    r.level = level;
    r.version = version;
    r.seed = seed;
    r.random = RunJournal::RandomState();
    r.prefs = RunJournal::Prefs();
    r.frames = RunJournal::Frames();
    std::string text;
    // Event times are rounded to six decimals here, so the script in memory holds the same times
    // as the saved file.
    for (const InputEvent& e : RunJournal::Events()) text += ReplayLine(e) + "\n";
    // Back through the reader, so that what is saved is exactly what a replay will read.
    std::string ignored;
    r.script.Parse(text, &ignored);
    return r;
}

}  // namespace engine
