/*
 * Keeps a recorded run in memory and converts it to and from text. Format writes the '#@' header
 * lines and then one line per sample; Parse reads the same layout in a single pass, so the order
 * of lines matters: the ghost line comes first, and a picture is listed before a sample uses it.
 * Load adds the file reading and puts the file's name before Parse's message. At turns a time into
 * a sample by its index alone, since samples carry no time of their own.
 */
#include "level/GhostPath.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/FileReader.hpp"

namespace starlock {
namespace {

template <class T>
bool GhostNumber(const std::string& text, T& out) {
    // The number must fill the whole text: "12" passes, while "12a", "+5" and an empty text fail.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

bool GhostText(const std::string& text, std::size_t max) {
    if (text.empty() || text.size() > max) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative on some platforms and get
    // refused as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

/// A picture of the game's own: a relative path under sprites/, never leaving it.
bool GhostSpritePath(const std::string& path) {
    // Any ".." is refused, even inside a file name such as "a..b.png".
    return GhostText(path, 256) && path.rfind("sprites/", 0) == 0 && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos;
}

}  // namespace

void GhostPath::Clear() {
    level.clear();
    version.clear();
    seconds = 0;
    sprites.clear();
    samples.clear();
}

void GhostPath::Reserve() {
    // 60 samples a second for 600 seconds make 36000, ten minutes of play; a longer run makes the
    // vector grow.
    samples.reserve(static_cast<std::size_t>(kSampleRate) * 600);
    sprites.reserve(kMaxSprites);
}

const GhostSample* GhostPath::At(double at) const {
    if (samples.empty()) return nullptr;
    // At 1.26 s the index is 75.6, rounded down to sample 75.
    const double index = std::floor(at * kSampleRate);
    // The negation also catches NaN, which must not reach the cast to an integer below.
    if (!(index > 0)) return &samples.front();
    if (index >= static_cast<double>(samples.size())) return &samples.back();
    return &samples[static_cast<std::size_t>(index)];
}

std::string GhostPath::Format() const {
    std::string out =
        "# Starlock ghost path\n#@ ghost 1\n#@ level " + level + "\n#@ version " + version + "\n";
    char line[96];
    std::snprintf(line, sizeof line, "#@ time %.3f\n", static_cast<double>(seconds));
    out += line;
    for (const std::string& s : sprites) out += "#@ sprite " + s + "\n";
    // 16 bytes a line is only an estimate that saves reallocations; longer lines still fit.
    out.reserve(out.size() + samples.size() * 16);
    for (const GhostSample& s : samples) {
        // Whole thousandths keep the text free of decimal points: x = 3.512 is written as 3512,
        // and Parse divides it by 1000 again.
        std::snprintf(line, sizeof line, "%ld %ld %d %d\n", std::lround(s.x * 1000.0),
                      std::lround(s.y * 1000.0), s.flipX ? 1 : 0, static_cast<int>(s.sprite));
        out += line;
    }
    return out;
}

bool GhostPath::Parse(const std::string& text, std::string* error) {
    Clear();
    int lineNo = 0;
    // Every refusal goes through here, so a failed Parse leaves an empty path and not half of one.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        Clear();
        return false;
    };
    bool sawGhost = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++lineNo;
        // Files with Windows line ends keep a '\r' after getline, which would spoil the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A plain '#' line is a remark and is skipped; '#@' lines carry data.
        if (line.empty() || (line[0] == '#' && line.rfind("#@", 0) != 0)) continue;
        std::istringstream words(line.rfind("#@", 0) == 0 ? line.substr(2) : line);
        if (line.rfind("#@", 0) == 0) {
            std::string key, rest;
            words >> key;
            std::getline(words, rest);
            // Drops the blanks after the key: " Level_1" becomes "Level_1". With nothing but
            // blanks the search gives npos, and the erase empties the text.
            rest.erase(0, rest.find_first_not_of(" \t"));
            if (key == "ghost") {
                if (rest != "1") return fail("this game reads ghost format 1");
                sawGhost = true;
            } else if (!sawGhost) {
                return fail("the first '#@' line must be '#@ ghost 1'");
            } else if (key == "level") {
                if (!GhostText(rest, 64)) return fail("'level' takes a scene name");
                level = rest;
            } else if (key == "version") {
                if (!GhostText(rest, 64)) return fail("'version' takes the build's version");
                version = rest;
            } else if (key == "time") {
                // from_chars accepts "nan" and "inf"; the negated test refuses the first and the
                // upper limit the second.
                if (!GhostNumber(rest, seconds) || !(seconds >= 0) || seconds > 1e6f)
                    return fail("'time' takes seconds >= 0");
            } else if (key == "sprite") {
                if (sprites.size() >= kMaxSprites)
                    return fail("more than " + std::to_string(kMaxSprites) + " sprites");
                if (!GhostSpritePath(rest)) return fail("'sprite' takes a picture path under sprites/");
                sprites.push_back(rest);
            } else {
                return fail("unknown ghost line '#@ " + key.substr(0, 32) + "'");
            }
            continue;
        }
        if (!sawGhost) return fail("not a ghost path: no '#@ ghost 1' line first");
        std::string w[4], extra;
        // Exactly four words: a fifth one lands in `extra` and refuses the line.
        if (!(words >> w[0] >> w[1] >> w[2] >> w[3]) || (words >> extra))
            return fail("a sample is 'X Y FACING PICTURE'");
        long x = 0, y = 0;
        int flip = 0, sprite = 0;
        // Positions within a million units either way: far beyond any level, never a float's limit.
        if (!GhostNumber(w[0], x) || !GhostNumber(w[1], y) || std::labs(x) > 1000000000L ||
            std::labs(y) > 1000000000L)
            return fail("X and Y are whole thousandths of a unit");
        if (!GhostNumber(w[2], flip) || (flip != 0 && flip != 1)) return fail("FACING is 0 or 1");
        // Checked against the pictures listed so far. As there are at most 64 of them, the number
        // fits the sample's 8-bit index.
        if (!GhostNumber(w[3], sprite) || sprite < 0 || static_cast<std::size_t>(sprite) >= sprites.size())
            return fail("PICTURE is the number of a '#@ sprite' line, from 0");
        if (samples.size() >= kMaxSamples)
            return fail("more than " + std::to_string(kMaxSamples) + " samples");
        samples.push_back({static_cast<float>(x) / 1000.0f, static_cast<float>(y) / 1000.0f,
                           static_cast<std::uint8_t>(sprite), flip == 1});
    }
    lineNo = 0;
    if (!sawGhost) return fail("not a ghost path: no '#@ ghost 1' line");
    if (level.empty()) return fail("the path names no level");
    return true;
}

bool GhostPath::Load(const std::string& file, std::string* error, bool* missing) {
    std::string text, why;
    const engine::ReadStatus read = engine::ReadFile(file, text, &why, kMaxBytes);
    // Set on every call, so the caller can tell an absent file from one that exists but can't be
    // read.
    if (missing) *missing = read == engine::ReadStatus::Missing;
    if (read != engine::ReadStatus::Ok) {
        if (error)
            *error = "cannot open " + file + (read == engine::ReadStatus::Missing ? "" : " (" + why + ")");
        return false;
    }
    if (!Parse(text, &why)) {
        if (why.rfind("line 0: ", 0) == 0) why.erase(0, 8);
        if (error) *error = file + ": " + why;
        return false;
    }
    return true;
}

}  // namespace starlock
