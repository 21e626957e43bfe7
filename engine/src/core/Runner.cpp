/*
 * Turns a command line into a run of the game and an exit code. The option table feeds the parser,
 * the usage text and the manual page; RunMain parses first, answers the options that only print,
 * then loads input, sets the asset root, registers types, opens the preference store, builds the
 * engine and loads the scene. From there a window hook, the headless replay player or a plain
 * frame loop drives the engine. DumpState writes the live world as JSON, joined by the sections
 * that modules add through AddDumpSection.
 */
#include "engine/Runner.hpp"
#include "core/World.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/FileReader.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/ReplayFile.hpp"
#include "engine/SafeFile.hpp"
#include "engine/SceneFormat.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {

/// The dump names references by where their target is.
class DumpWriter final : public FieldWriter {
public:
    // An object that is neither a game object nor a component becomes null, so in a dump it looks
    // the same as an empty reference.
    Json WriteRef(const Object* target) override {
        if (!target) return nullptr;
        if (auto* go = dynamic_cast<const GameObject*>(target)) return go->transform()->Path();
        if (auto* c = dynamic_cast<const Component*>(target))
            return c->gameObject()->transform()->Path() + ":" + c->TypeName();
        return nullptr;
    }
};

// The whole text must be the number: "12x", " 12", "+12" and empty text all fail, and so does a
// value too large for a long long.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// std::stod throws on empty text and on numbers out of range, hence the catch. The length check
// refuses "1.5s", and isfinite refuses "inf" and "nan", which stod accepts.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

// Serves both --pref and the preferences of a replay. It writes straight to PlayerPrefs, so the
// store must be open already. On false the error is set and this entry is not stored, but entries
// applied before it stay.
bool ApplyRunnerPref(const std::string& key, const std::string& typed, std::string& error) {
    auto colon = typed.find(':');
    if (colon == std::string::npos) {
        error = "--pref " + key + "=" + typed + ": value must be int:N, float:X or string:TEXT";
        return false;
    }
    // Only the first colon separates, so "string:a:b" stores "a:b", and "string:" stores an empty
    // text.
    std::string type = typed.substr(0, colon), value = typed.substr(colon + 1);
    if (type == "int") {
        long long v = 0;
        // The range check comes before the cast to int, which would otherwise change a larger
        // number without notice. The comma form sets the message and then returns false; the
        // option table below uses it too.
        if (!ParseInt(value, v) || v < INT32_MIN || v > INT32_MAX)
            return error = "--pref " + key + ": bad int", false;
        PlayerPrefs::SetInt(key, static_cast<int>(v));
    } else if (type == "float") {
        double v = 0;
        // A float entry holds a 32-bit float: 1e39 would be stored as infinity and then dropped.
        if (!ParseDouble(value, v) || std::fabs(v) > std::numeric_limits<float>::max())
            return error = "--pref " + key + ": bad float (a finite number within +-3.4e38)", false;
        PlayerPrefs::SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        PlayerPrefs::SetString(key, value);
    } else {
        error = "--pref " + key + ": unknown type '" + type + "' (int, float or string)";
        return false;
    }
    return true;
}

namespace {

// A static inside the function exists from its first use on, so a section can be added at any
// time, even while other statics are being built.
std::vector<std::pair<std::string, std::function<Json()>>>& DumpSections() {
    static std::vector<std::pair<std::string, std::function<Json()>>> sections;
    return sections;
}

}  // namespace

namespace {

using OptionApply = std::function<bool(RunnerOptions&, const std::string& value, std::string& error)>;

/// One command-line option: its name, the name of its value (empty for a switch), one line of
/// help, and what it does to the options. Every option is declared once here; the parser, the
/// usage text and --help all read this table.
struct RunnerOption {
    // Written with its dashes, exactly as typed; FindOption compares the whole text. The short
    // forms -h and -v are not here, as the parser rewrites them.
    std::string name;
    // A name ending in "..." makes the option take every argument that follows it.
    std::string value;
    std::string help;
    // Returns false with the error set when the value is refused. An option with many values gets
    // one call for each.
    OptionApply apply;
    /// Means something only in a headless run: a windowed run refuses it.
    bool headlessOnly = false;
};

// Both ends of the range are allowed. After a false, out may already hold the refused number, so
// callers use it only on success.
bool TakeCount(const std::string& flag, const std::string& v, long long min, long long max, long long& out,
               std::string& error) {
    if (!ParseInt(v, out) || out < min || out > max) {
        error = flag + " takes a whole number in " + std::to_string(min) + ".." + std::to_string(max);
        return false;
    }
    return true;
}

/// A file or folder option's value: anything but empty.
OptionApply Path(std::string RunnerOptions::*field) {
    // The pointer to member lets one function serve all the text options. The parser has already
    // refused an empty value before this runs, so there is no check here.
    return [field](RunnerOptions& o, const std::string& v, std::string&) {
        o.*field = v;
        return true;
    };
}

// Built on the first call and not changed afterwards, so pointers into it stay valid. The order of
// the entries is the order shown in the usage text and the manual page.
const std::vector<RunnerOption>& Options() {
    // A switch returns the value it assigns, so setting its flag to true also reports success.
    static const std::vector<RunnerOption> options = {
        {"--headless", "", "no window, audio device or GPU; frames of a fixed length",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--scene", "NAME|PATH", "the scene to start in: a build-list name or a scene file",
         Path(&RunnerOptions::scene)},
        {"--frames", "N", "headless: run N frames (0.." + std::to_string(kMaxRunnerFrames) + ")",
         [](RunnerOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // 0 is a valid count: the scene is loaded and the end-of-run steps happen, but no
             // frame is played.
             if (!TakeCount("--frames", v, 0, kMaxRunnerFrames, n, e)) return false;
             o.frames = static_cast<int>(n);
             return true;
         },
         true},
        {"--seconds", "S",
         "headless: run ceil(S / dt) frames (0.." + std::to_string(kMaxRunnerSeconds) + " s)",
         [](RunnerOptions& o, const std::string& v, std::string& e) {
             double s = 0;
             // A fraction is fine here, since the frame count is rounded up from it later.
             // ParseDouble has already refused infinity and not-a-number, which the two
             // comparisons alone would not catch.
             if (!ParseDouble(v, s) || s < 0 || s > kMaxRunnerSeconds)
                 return e = "--seconds takes a number of seconds in 0.." + std::to_string(kMaxRunnerSeconds),
                        false;
             o.seconds = s;
             return true;
         },
         true},
        {"--dt", "SECONDS", "length of one headless frame, in (0, 1]; default 1/60",
         [](RunnerOptions& o, const std::string& v, std::string& e) {
             double s = 0;
             // The engine steps in floats: a length that rounds to 0 as a float would never move.
             if (!ParseDouble(v, s) || s > 1 || !(static_cast<float>(s) > 0))
                 return e = "--dt takes seconds in (0, 1]", false;
             // Kept as a double so that the frame count is divided exactly; only the frame loops
             // turn it into a float.
             o.dt = s;
             return true;
         },
         true},
        {"--input", "FILE", "replay an input script", Path(&RunnerOptions::inputFile)},
        {"--replay", "FILE",
         "play a saved run (its level, seed and input): in the window at normal speed, or headless "
         "to say whether it wins",
         Path(&RunnerOptions::replayFile)},
        {"--input-jitter", "MS",
         "headless: shift each key event of --input by a random amount within +-MS ms (from --seed)",
         [](RunnerOptions& o, const std::string& v, std::string& e) {
             double ms = 0;
             if (!ParseDouble(v, ms) || ms < 0 || ms > 1000)
                 return e = "--input-jitter takes milliseconds in 0..1000", false;
             // Stays in milliseconds here; RunMain converts it to seconds.
             o.inputJitterMs = ms;
             return true;
         },
         true},
        {"--record", "FILE", "windowed: write the player's input to FILE as a script",
         Path(&RunnerOptions::recordFile)},
        {"--virtual-gamepad", "SCRIPT",
         "windowed, for developers: plug in a virtual gamepad that plays the pad script SCRIPT",
         Path(&RunnerOptions::virtualGamepad)},
        {"--prefs", "FILE", "use this preference file (headless default: in memory)",
         Path(&RunnerOptions::prefsFile)},
        {"--data-dir", "DIR", "keep the store (unless --prefs), analytics and screenshots in DIR",
         Path(&RunnerOptions::dataDir)},
        {"--pref", "KEY=TYPE:VALUE", "set a preference before the scene loads (int:3, float:0.5, string:abc)",
         [](RunnerOptions& o, const std::string& kv, std::string& e) {
             // Only the first '=' separates, so a=string:b=c sets key a to string:b=c. The type is
             // not looked at until ApplyRunnerPref runs, after the store is open.
             auto eq = kv.find('=');
             if (eq == std::string::npos || eq == 0) return e = "--pref takes KEY=TYPE:VALUE", false;
             o.prefs.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
             return true;
         }},
        {"--seed", "N", "seed of the game's random generator (default 1)",
         [](RunnerOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // The number is read as a signed one, so the upper half of the unsigned 64-bit range
             // cannot be given.
             if (!TakeCount("--seed", v, 0, std::numeric_limits<long long>::max(), n, e)) return false;
             o.seed = static_cast<std::uint64_t>(n);
             return true;
         }},
        {"--log", "FILE", "also write every log line to FILE", Path(&RunnerOptions::logFile)},
        {"--dump", "FILE", "headless: write the state as JSON at the end", Path(&RunnerOptions::dumpFile),
         true},
        {"--dump-every", "K", "headless, with --dump: also keep the state every K frames",
         [](RunnerOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // K starts at 1 because RunMain takes 0 to mean that no series is kept.
             if (!TakeCount("--dump-every", v, 1, kMaxRunnerFrames, n, e)) return false;
             o.dumpEvery = static_cast<int>(n);
             return true;
         },
         true},
        {"--screenshot", "FILE", "headless: draw the last frame off-screen and save it as a PNG",
         Path(&RunnerOptions::screenshotFile), true},
        {"--assets", "DIR",
         "asset root (default: $STARLOCK_ASSETS, then ../share/starlock beside the program, then the source "
         "tree's assets/; --print-assets tells which)",
         Path(&RunnerOptions::assetRoot)},
        {"--fullscreen", "", "windowed: start full screen",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.fullscreen = true; }},
        {"--list-types", "", "print every component type with its settings as JSON, then exit",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.listTypes = true; }},
        // "FILE...": every argument after the option is one of its values.
        {"--format-scene", "FILE...", "rewrite scene and template files in their written form, then exit",
         [](RunnerOptions& o, const std::string& v, std::string&) {
             o.formatScenes.push_back(v);
             return true;
         }},
        {"--ads", "FILE", "the house-ad network's script: per kind, the outcome of each load and show (JSON)",
         Path(&RunnerOptions::adsFile)},
        {"--remote-config", "URL", "where remote configuration is fetched from (http, https or file://)",
         Path(&RunnerOptions::remoteConfig)},
        {"--bench", "DIR",
         "headless: play every scene's replays in DIR (\"<scene>-*.txt\", with the options "
         "DIR/replay-options.txt "
         "gives them) and print a CSV row per scene; with -v, name every frame that allocates",
         Path(&RunnerOptions::benchDir), true},
        {"--verbose", "", "also print information lines (-v); the console shows warnings and errors",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.verbose = true; }},
        {"--help", "", "print this help and exit",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.help = true; }},
        {"--version", "", "print the version and exit",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.version = true; }},
        {"--print-assets", "", "print the asset folder this run uses, then exit",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.printAssets = true; }},
        {"--man-page", "", "print the manual page (roff, section 6) and exit",
         [](RunnerOptions& o, const std::string&, std::string&) { return o.manPage = true; }},
    };
    return options;
}

// Returns null for an unknown name. The pointer stays good for the whole run, as it points into
// the static table.
const RunnerOption* FindOption(const std::string& name) {
    for (const RunnerOption& o : Options())
        if (o.name == name) return &o;
    return nullptr;
}

/// The scenes of the build list, for --help and for a scene name that is not one of them.
std::string SceneListText() {
    const auto& list = SceneManager::BuildList();
    // The build list must have been loaded before this call, otherwise this branch is what the
    // user sees.
    if (list.empty()) return "The build list (scenes.json) names no scenes.\n";
    std::string text = "Scenes (--scene NAME, from the build list):";
    std::size_t column = text.size();
    for (const std::string& name : list) {
        // Wraps before column 100. At column 92 a name of 9 letters would need 102, so it moves to
        // a new line, where the space here and the one before the name make a two-space indent.
        if (column + name.size() + 1 > 100) {
            text += "\n ";
            column = 1;
        }
        text += " " + name;
        column += name.size() + 1;
    }
    return text + "\nor --scene FILE.json for a scene file.\n";
}

/// Text as roff reads it literally: backslashes escaped, and no line that starts like a request.
std::string Roff(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // The \& takes no width but keeps the dot or quote from being the first character, so ".5
        // s" is printed and not run as a request.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

// std::string must not be built from a null pointer, which getenv returns for an unset variable.
// Unset and empty look the same to the caller.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// The first match wins: option, environment, installed folder, source tree. The first two are
// taken without looking at the disk, so a mistyped folder fails later instead of falling back to
// another one. Each place passed over adds a line to tried, for the error text.
AssetRoot FindAssetRoot(const AssetSearch& search) {
    namespace fs = std::filesystem;
    AssetRoot found;
    if (!search.option.empty()) return found.folder = search.option, found.from = "--assets", found;
    found.tried += "  --assets: not given\n";
    if (!search.environment.empty())
        return found.folder = search.environment, found.from = "STARLOCK_ASSETS", found;
    found.tried += "  STARLOCK_ASSETS: not set\n";
    std::error_code ec;
    if (!search.executable.empty()) {
        // From /usr/bin/starlock this gives /usr/share/starlock. The ".." is removed from the text
        // alone, without asking the disk.
        const fs::path installed =
            (search.executable.parent_path() / ".." / "share" / "starlock").lexically_normal();
        // With an error code, a folder that cannot be examined counts as absent instead of
        // throwing.
        if (fs::is_directory(installed, ec)) return found.folder = installed, found.from = "installed", found;
        found.tried += "  " + installed.string() + " (beside the program): no such folder\n";
    } else {
        found.tried += "  beside the program: the program's own path is unknown\n";
    }
    // An empty source tree path adds no line to tried, as there was no such place to look in.
    if (!search.sourceTree.empty()) {
        if (fs::is_directory(search.sourceTree, ec))
            return found.folder = search.sourceTree, found.from = "source tree", found;
        found.tried += "  " + search.sourceTree + " (the source tree it was built from): no such folder\n";
    }
    // Nothing was found: the folder is empty, and callers must test for that before they use it.
    return found;
}

// Returns an empty path when the program's place cannot be told, which FindAssetRoot reports as
// unknown.
std::filesystem::path ExecutablePath(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute()) return self;
    // No /proc: argv[0] is the program's path when it holds a slash (a bare name came from PATH).
    const std::string given = argv0 ? argv0 : "";
    if (given.find('/') == std::string::npos) return {};
    // A relative argv[0] is resolved against the working folder, so this has to run before
    // anything changes it: ./build/starlock started in /tmp gives /tmp/build/starlock.
    fs::path absolute = fs::weakly_canonical(fs::absolute(given, ec), ec);
    return ec ? fs::path() : absolute;
}

// Builds the page from the hooks' texts and the option table, so a new option shows up without a
// change here. It needs no assets, store or engine. A request must start its line, so each piece
// of text has to end with a newline before the next one.
std::string RunnerManPage(const RunnerHooks& hooks) {
    const std::string version = hooks.version.empty() ? "" : " " + hooks.version;
    std::string page = ".TH STARLOCK 6 \"\" \"starlock" + version + "\" \"Games\"\n";
    page += ".SH NAME\nstarlock \\- " + Roff(hooks.summary.empty() ? "a game" : hooks.summary) + "\n";
    page += ".SH SYNOPSIS\n.B starlock\n[\\fIOPTION\\fR]...\n";
    if (!hooks.description.empty()) {
        page += ".SH DESCRIPTION\n";
        // Paragraphs are separated by blank lines.
        const std::string& text = hooks.description;
        // For "A\n\nB" the first paragraph ends at 1 and the next starts at 3, past the blank
        // line. The last one ends at the text's size, which puts start beyond it and ends the
        // loop.
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find("\n\n", start);
            if (end == std::string::npos) end = text.size();
            if (start > 0) page += ".PP\n";
            std::string paragraph = text.substr(start, end - start);
            // Without this newline the .PP or .SH that follows would be glued to the last line and
            // printed as text.
            if (!paragraph.ends_with('\n')) paragraph += "\n";
            page += Roff(paragraph);
            start = end + 2;
        }
    }
    page += ".SH OPTIONS\n";
    for (const RunnerOption& o : Options()) {
        // After .TP, roff takes the next line as the tag and what follows as its indented text, so
        // name and value must stay on one line and the help must start a new one.
        page += ".TP\n\\fB" + Roff(o.name) + "\\fR";
        if (!o.value.empty()) page += " \\fI" + Roff(o.value) + "\\fR";
        page += "\n" + Roff(o.help) + "\n";
    }
    page += ".PP\n\\fB\\-h\\fR is \\fB\\-\\-help\\fR and \\fB\\-v\\fR is \\fB\\-\\-verbose\\fR.\n";
    // Between .nf and .fi roff keeps the line breaks as they are. The controls text has to end
    // with a newline, or .fi would land in the middle of its last line.
    if (!hooks.controls.empty()) page += ".SH CONTROLS\n.nf\n" + Roff(hooks.controls) + ".fi\n";
    page +=
        ".SH EXIT STATUS\n" +
        Roff(
            "0 when the run finished, 1 when it failed (a scene that cannot be loaded, a dump or screenshot "
            "that cannot be written, another game holding the progress), 2 for bad options.\n");
    // The request lines above and below are written out here; only their text goes through Roff.
    page +=
        ".SH ENVIRONMENT\n"
        ".TP\n.B STARLOCK_ASSETS\n" +
        Roff(
            "The asset folder when --assets is not given. Without either, an installed game uses "
            "../share/starlock beside its program, and a developer build the source tree's assets.") +
        "\n.TP\n.B STARLOCK_DATA_DIR\n" +
        Roff(
            "Keep progress and settings (prefs.json), analytics and screenshots in this folder, "
            "and the cache in its cache subfolder.") +
        "\n.TP\n.B XDG_DATA_HOME\n" +
        Roff(
            "Without STARLOCK_DATA_DIR, the data folder is $XDG_DATA_HOME/starlock "
            "(default ~/.local/share/starlock).") +
        "\n.TP\n.B XDG_CACHE_HOME\n" +
        Roff(
            "The cache folder is $XDG_CACHE_HOME/starlock (default ~/.cache/starlock): the last "
            "remote configuration and downloaded images. It may be deleted at any time.") +
        "\n.TP\n.B STARLOCK_GAMECONTROLLERDB\n" +
        Roff(
            "A gamepad mapping file for pads SDL does not know (else gamecontrollerdb.txt in the "
            "data folder).") +
        "\n.SH FILES\n"
        ".TP\n.I ~/.local/share/starlock/prefs.json\n" +
        Roff("Progress and settings.") + "\n.TP\n.I ~/.cache/starlock/\n" +
        Roff("The remote configuration's last copy and the downloaded images.") +
        "\n.TP\n.I /usr/share/starlock/\n" +
        Roff("The game's scenes, pictures, sounds and fonts (print the one in use with --print-assets).") +
        "\n";
    return page;
}

// The short form goes with an error message; --help adds the table with one line for each option.
std::string RunnerUsage(bool withHelp) {
    std::string text = "usage: starlock";
    std::size_t column = text.size();
    for (const RunnerOption& o : Options()) {
        std::string item = " [" + o.name + (o.value.empty() ? "" : " " + o.value) + "]";
        // Wraps before column 100. The 15 spaces bring the next item under the first one, as
        // "usage: starlock" is 15 characters long.
        if (column + item.size() > 100) {
            text += "\n               ";
            column = 15;
        }
        text += item;
        column += item.size();
    }
    text += "\n";
    if (withHelp) {
        text += "\n";
        for (const RunnerOption& o : Options()) {
            std::string head = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
            // Help starts at column 26: "  --frames N" has 12 characters and gets 14 spaces. A
            // head of 26 or more gets a single space, so it never runs into its help.
            text += head + std::string(head.size() < 26 ? 26 - head.size() : 1, ' ') + o.help + "\n";
        }
    }
    return text + "See docs/headless.md.\n";
}

// Reads all the arguments first and checks combinations afterwards, since options may come in any
// order. On false the error is set and o may be partly filled, so the caller must not run with it.
// An option given twice is applied twice: a single value is overwritten, while --pref adds up.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& o, std::string& error) {
    error.clear();
    std::string headlessOnly;  // the first headless-only option given
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-h") a = "--help";
        if (a == "-v") a = "--verbose";
        const RunnerOption* option = FindOption(a);
        if (!option) {
            error = "unknown option '" + a + "'";
            return false;
        }
        // Only noted here, because --headless may still come later on the line.
        if (option->headlessOnly && headlessOnly.empty()) headlessOnly = a;
        if (option->value.size() > 3 && option->value.ends_with("...")) {
            if (i + 1 >= argc) return error = a + " needs at least one value", false;
            // Takes everything up to the end, even arguments that look like options, so such an
            // option has to be the last one on the line.
            for (++i; i < argc; ++i)
                if (!option->apply(o, argv[i], error)) return false;
            break;
        }
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= argc) return error = a + " needs a value", false;
            // The next argument is the value whatever it looks like; a leading dash does not make
            // it an option here.
            value = argv[++i];
            if (value.empty()) return error = a + " needs a value, not an empty one", false;
        }
        if (!option->apply(o, value, error)) return false;
    }
    // These only print and exit, so the rules on combinations do not matter to them.
    if (o.help || o.version || o.printAssets || o.manPage) return true;
    // A window runs until it is closed, draws every frame and writes no dump: these options
    // would be silently ignored there.
    if (!o.headless && !headlessOnly.empty() && !o.listTypes && o.formatScenes.empty())
        return error = headlessOnly + " only works with --headless (a window runs until it is closed)", false;
    if (o.headless && !o.virtualGamepad.empty())
        return error = "--virtual-gamepad only works in a window (a headless run plays --input)", false;
    // Compared by what was given, so even a --scene naming the replay's own level is refused.
    if (!o.replayFile.empty() && (!o.inputFile.empty() || !o.scene.empty()))
        return error = "--replay plays the level and input its file names: leave out --input and --scene",
               false;
    if (o.inputJitterMs > 0 && o.inputFile.empty())
        return error = "--input-jitter shifts the events of an input script: give --input too", false;
    // Both are optionals and are tested for being given, not for their value: --frames 0 with
    // --seconds 1 is refused as well.
    if (o.frames && o.seconds) return error = "give --frames or --seconds, not both", false;
    // The frame count is checked as a double: S / dt can be far beyond any integer.
    const double frames = std::ceil((o.seconds ? *o.seconds : kDefaultRunnerSeconds) / o.dt - 1e-9);
    // An explicit --frames was already checked against the limit when it was read. The negated
    // comparison would also refuse a result that is not a number.
    if (!o.frames && !(frames <= static_cast<double>(kMaxRunnerFrames)))
        return error = (o.seconds ? "--seconds" : "the default 10 seconds") +
                       std::string(" with --dt makes more than ") + std::to_string(kMaxRunnerFrames) +
                       " frames",
               false;
    return true;
}

// An explicit --frames wins. Otherwise the length is rounded up: 1 second at 0.3 gives 3.33, so 4
// frames. The 1e-9 keeps a rounding error from adding a frame, as when 600 comes out a hair above
// 600. The formula must stay the same as the check in ParseRunnerOptions, which keeps the cast
// within range.
long long RunnerOptions::FrameCount() const {
    if (frames) return *frames;
    return static_cast<long long>(std::ceil((seconds ? *seconds : kDefaultRunnerSeconds) / dt - 1e-9));
}

// Reads the current state only, so it can be called between frames as often as needed. Without a
// world the object list is empty, but the other parts are still written.
Json DumpState() {
    Json d = Json::object();
    d["scene"] = SceneManager::GetActiveSceneName();
    d["frame"] = Time::frameCount;
    d["time"] = Time::time;
    d["timeScale"] = Time::timeScale;
    Json objects = Json::array();
    // Turns references inside component fields into paths, so the dump does not depend on
    // addresses.
    DumpWriter writer;
    if (World* w = World::Current()) {
        w->ForEachObject([&](GameObject* go) {
            Json o = Json::object();
            Transform* t = go->transform();
            o["path"] = t->Path();
            o["name"] = go->name;
            o["tag"] = go->tag;
            o["layer"] = go->layer();
            o["active"] = go->activeInHierarchy();
            Vector3 p = t->position(), s = t->localScale();
            o["position"] = Json::array({p.x, p.y, p.z});
            // Only the turn about the z axis is written; a tilt about x or y does not show in the
            // dump.
            o["rotation"] = t->rotation().EulerZDegrees();
            o["scale"] = Json::array({s.x, s.y, s.z});
            Json comps = Json::array();
            for (auto& c : go->components()) {
                // The transform's path, position, rotation and scale already stand on the object
                // itself.
                if (dynamic_cast<Transform*>(c.get())) continue;
                Json cj = Json::object();
                cj["type"] = c->TypeName();
                auto* b = dynamic_cast<Behaviour*>(c.get());
                // Only a Behaviour can be switched off, so other components are written as
                // enabled.
                cj["enabled"] = b ? b->enabled() : true;
                const TypeInfo* type = c->typeInfo();
                // A component without type information is still listed, with no fields.
                cj["fields"] =
                    type ? WriteDeclared(type->fields, type->self(c.get()), writer) : Json::object();
                comps.push_back(std::move(cj));
            }
            o["components"] = std::move(comps);
            objects.push_back(std::move(o));
        });
    }
    d["objects"] = std::move(objects);
    d["prefs"] = PlayerPrefs::ToJson();
    Json log = Json::array();
    for (const auto& l : Log::Lines()) log.push_back({{"level", ToString(l.level)}, {"text", l.text}});
    d["log"] = std::move(log);
    // Sections come last, so one that uses a built-in key such as "log" replaces that part. An
    // empty function is skipped.
    for (auto& [key, section] : DumpSections())
        if (section) d[key] = section();
    return d;
}

// Describes what the registry holds at the time of the call, so the types must be registered
// first.
Json DescribeTypes() {
    Json types = Json::array();
    for (const TypeInfo* t : Registry::Instance().All()) {
        Json defaults = t->Defaults();
        Json fields = Json::array();
        for (const auto& f : t->fields) {
            // A field the type's defaults do not name gets null as its default, so every entry has
            // the same basic keys.
            Json field = {{"name", f.name},
                          {"kind", f.kind},
                          {"default", defaults.contains(f.name) ? defaults[f.name] : Json()},
                          {"unit", UnitOf(f)},
                          {"doc", f.doc}};
            // Range, names and state are written only when the field has them; a reader must treat
            // them as optional.
            if (f.range) field["range"] = Json::array({f.range->first, f.range->second});
            if (!f.names.empty()) {
                Json names = Json::object();
                for (const auto& [n, v] : f.names) names[n] = v;
                field["names"] = std::move(names);
            }
            if (f.state) field["state"] = true;
            fields.push_back(std::move(field));
        }
        Json methods = Json::array();
        for (const auto& m : t->methods) methods.push_back({{"name", m.name}, {"arg", m.argKind}});
        types.push_back({{"name", t->name},
                         {"creatable", t->creatable},
                         {"base", t->isBase},
                         {"fields", std::move(fields)},
                         {"methods", std::move(methods)}});
    }
    return Json{{"types", std::move(types)}};
}

// Adding a key again replaces its function, so a key has one section at most. The function is kept
// until then, and whatever it captures must outlive the last DumpState that calls it.
void AddDumpSection(const std::string& key, std::function<Json()> section) {
    for (auto& entry : DumpSections())
        if (entry.first == key) {
            entry.second = std::move(section);
            return;
        }
    DumpSections().emplace_back(key, std::move(section));
}

namespace {

/// Headless --replay: the recorded frames (or frames of --dt), then up to kReplayGraceSeconds more
/// while the level is undecided; prints the verdict. 0 when the replay wins, 3 when it does not.
constexpr double kReplayGraceSeconds = 10;

// Expects the scene to be loaded and the random state set. A fixed length plays all its frames
// whatever the verdict; otherwise play stops at the first frame that decides the level. A failing
// hook or dump turns the code into 1, even for a replay that won.
int PlayReplayHeadless(Engine& engine, const RunnerOptions& opts, const RunnerHooks& hooks,
                       const ReplayFile& replay, InputScript& script) {
    auto verdict = [&] { return hooks.replayVerdict ? hooks.replayVerdict() : ReplayVerdict{}; };
    // An explicit --frames or --seconds plays exactly that long at --dt.
    const bool fixedLength = opts.frames || opts.seconds;
    const auto frame = [&](float seconds) {
        // Input goes in before the frame, so that the frame starting now sees the events due by
        // its start.
        script.Apply(Time::realtimeSinceStartup);
        engine.Frame(seconds);
    };
    if (fixedLength) {
        for (long long f = 0, n = opts.FrameCount(); f < n && !engine.quitRequested(); ++f)
            frame(static_cast<float>(opts.dt));
    } else {
        bool decided = false;
        // A span stands for count frames of the same length: a count of 600 runs 600 frames.
        for (const FrameSpan& span : replay.frames) {
            for (std::uint32_t k = 0; k < span.count && !engine.quitRequested(); ++k) {
                frame(span.seconds);
                // The assignment is meant: it keeps the answer for the outer loop, as this break
                // leaves only the current span.
                if ((decided = verdict().decided)) break;
            }
            if (decided) break;
        }
        // A replay without frame lengths plays its script's length at --dt, and then the grace time.
        double limit = (replay.frames.empty() && !script.events().empty() ? script.events().back().time : 0) +
                       kReplayGraceSeconds;
        const float dt = static_cast<float>(opts.dt);
        // t counts from here, not from the start of the run. After recorded frames that is 10 more
        // seconds; without them, a script whose last event is at 42 s gets until 52 s.
        for (double t = 0; !decided && t < limit && !engine.quitRequested(); t += dt) {
            frame(dt);
            decided = verdict().decided;
        }
    }
    // Asked again because the fixed-length branch never asks.
    const ReplayVerdict v = verdict();
    std::cout << "replay " << opts.replayFile << ": " << replay.level << " "
              << (v.decided ? v.text : std::string("not won (still undecided when the run ended)")) << "\n";
    // 3 sets a replay that ran but did not win apart from 1, a failure of the run itself.
    int code = v.won ? 0 : 3;
    // Runs while the engine and its scene still exist, and before the dump, which therefore shows
    // anything the hook changed.
    if (hooks.afterHeadless && !hooks.afterHeadless(engine, opts)) code = 1;
    if (!opts.dumpFile.empty()) {
        // The default handler would throw on text that is not valid UTF-8 and the dump would be
        // lost.
        const std::string text = DumpState().dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
        std::string why;
        if (!WriteFileSafely(opts.dumpFile, text, &why)) {
            std::cerr << "starlock: cannot write dump " << opts.dumpFile << " (" << why << ")\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace

// Returns 2 for bad options or unusable input files and 1 for failures of the run; a headless
// replay that does not win gives 3. The options that only print are answered before the preference
// store is claimed, so they work while another game is running.
int RunMain(int argc, char** argv, const RunnerHooks& hooks) {
    RunnerOptions opts;
    std::string error;
    if (!ParseRunnerOptions(argc, argv, opts, error)) {
        std::cerr << "starlock: " << error << "\n" << RunnerUsage(false);
        return 2;
    }
    Log::SetEchoLevel(opts.verbose ? LogLevel::Info : LogLevel::Warning);
    // The version and the manual page come before the asset search, so they work without any
    // assets.
    if (opts.version) {
        std::cout << "starlock " << (hooks.version.empty() ? "(unknown version)" : hooks.version) << "\n";
        return 0;
    }
    if (opts.manPage) {
        std::cout << RunnerManPage(hooks);
        return 0;
    }
    // Looked up before --help, which needs the folder to list the scenes. Finding none is not yet
    // an error here, because several options below can do without.
    const AssetRoot assets =
        FindAssetRoot({opts.assetRoot, EnvOrEmpty("STARLOCK_ASSETS"),
                       ExecutablePath(argc > 0 ? argv[0] : nullptr), hooks.defaultAssetRoot});
    if (opts.printAssets) {
        if (assets.folder.empty()) {
            std::cerr << "starlock: no asset folder found; looked at:\n" << assets.tried;
            return 1;
        }
        // The path goes alone to standard output, so a script can capture it; where it came from
        // goes to standard error.
        std::cout << assets.folder.string() << "\n";
        std::cerr << "starlock: the assets come from " << assets.from << "\n";
        return 0;
    }
    if (opts.help) {
        std::cout << RunnerUsage(true);
        if (!hooks.controls.empty()) std::cout << "\n" << hooks.controls;
        // Without assets, or with a build list that cannot be read, the help is still printed and
        // only the scene list is left out.
        if (!assets.folder.empty()) Assets::SetRoot(assets.folder);
        if (!assets.folder.empty() && SceneManager::LoadBuildList()) std::cout << "\n" << SceneListText();
        return 0;
    }
    // Any result other than zero becomes exit code 1. It comes before the asset check below, so
    // files can be rewritten without an asset folder.
    if (!opts.formatScenes.empty()) return FormatSceneFiles(opts.formatScenes) ? 1 : 0;
    if (!opts.logFile.empty()) Log::SetFile(opts.logFile);

    if (!opts.adsFile.empty() &&
        ReadFile(opts.adsFile, opts.adsScript, &error, 64 * 1024) != ReadStatus::Ok) {
        std::cerr << "starlock: --ads " << opts.adsFile << ": " << error << "\n";
        return 2;
    }

    InputScript script;
    // Read before the store is opened and the engine built, so a bad file ends the run before
    // either is touched.
    if (!opts.inputFile.empty() && !script.Load(opts.inputFile, &error)) {
        std::cerr << "starlock: " << error << "\n";
        return 2;
    }
    ReplayFile replay;
    const bool replaying = !opts.replayFile.empty();
    if (replaying) {
        if (!replay.Load(opts.replayFile, &error)) {
            std::cerr << "starlock: " << error << "\n";
            return 2;
        }
        // From here on a replay looks like an ordinary run with these options. Its seed replaces
        // one given with --seed, while a --scene was already refused by the parser.
        opts.scene = replay.level;
        opts.seed = replay.seed;
        script = replay.script;
        // Only a warning: the replay is still played.
        if (replay.version != hooks.version)
            std::cerr << "starlock: warning: " << opts.replayFile << " was saved by starlock "
                      << replay.version << "; this is starlock "
                      << (hooks.version.empty() ? "(unknown version)" : hooks.version)
                      << ", so it may play differently\n";
    }
    // Milliseconds become seconds, so 50 gives 0.05. It must come after the replay has set the
    // seed and the script, though the parser refuses a jitter without --input and so a replay's
    // script is not shifted.
    script.Jitter(opts.inputJitterMs / 1000.0, opts.seed);

    // From here on assets are needed, so a failed search now ends the run.
    if (assets.folder.empty()) {
        std::cerr
            << "starlock: no asset folder found (give --assets DIR or set STARLOCK_ASSETS); looked at:\n"
            << assets.tried;
        return 1;
    }
    Assets::SetRoot(assets.folder);

    Registry& registry = Registry::Instance();
    // The registry is shared by the whole process. Counting first means that only conflicts added
    // by this registration are reported and stop the run.
    const size_t knownConflicts = registry.Conflicts().size();
    RegisterCoreTypes(registry);
    if (hooks.registerTypes) hooks.registerTypes(registry);
    if (registry.Conflicts().size() > knownConflicts) {
        for (size_t i = knownConflicts; i < registry.Conflicts().size(); ++i)
            std::cerr << "starlock: " << registry.Conflicts()[i] << "\n";
        return 1;
    }

    // Has to wait for the registration above, since it prints what was registered.
    if (opts.listTypes) {
        std::cout << DescribeTypes().dump(1) << "\n";
        return 0;
    }
    // The bench takes over completely: nothing below runs for it, neither the opening of the store
    // nor the final save.
    if (!opts.benchDir.empty()) return RunBench(opts, hooks);

    // Headless runs never touch the player's own store unless asked to.
    // The store: --prefs, else prefs.json in --data-dir, else (windowed only) the player's own.
    // One process per store: a second game on it would lose the first one's progress.
    std::filesystem::path store = !opts.prefsFile.empty() ? std::filesystem::path(opts.prefsFile)
                                  : !opts.dataDir.empty() ? std::filesystem::path(opts.dataDir) / "prefs.json"
                                  : !opts.headless && !replaying ? PlayerPrefs::DefaultFile()
                                                                 : std::filesystem::path();
    // An empty path means memory only. A windowed replay gets here too unless it was given a
    // store, so its preferences do not overwrite the player's own.
    if (store.empty()) {
        PlayerPrefs::OpenInMemory();
    } else {
        std::string why;
        bool heldElsewhere = false;
        // The claim must come before Open, so that a store held by another process is neither read
        // nor written.
        if (!PlayerPrefs::Claim(store, &why, &heldElsewhere)) {
            std::cerr << "starlock: " << why << "\n";
            // A player who started the game from a desktop does not see standard error, so a
            // window build shows the reason in a message as well.
            if (!opts.headless && hooks.alert)
                hooks.alert(heldElsewhere ? "Starlock is already running and using this progress.\n\n" + why +
                                                "\n\nClose the other game window first."
                                          : "Starlock cannot use its progress file.\n\n" + why);
            return 1;
        }
        PlayerPrefs::Open(store);
    }
    // A replay's preferences first, so that --pref can still change one.
    for (auto& [key, value] : replay.prefs)
        if (!ApplyRunnerPref(key, value, error)) {
            std::cerr << "starlock: " << opts.replayFile << ": " << error << "\n";
            return 2;
        }
    // Applied after the replay's entries and before any module or scene exists, so the game sees
    // these values from its first read on.
    for (auto& [key, value] : opts.prefs)
        if (!ApplyRunnerPref(key, value, error)) {
            std::cerr << "starlock: " << error << "\n";
            return 2;
        }

    int code = 0;
    {
        // This block ends the engine before the Save at the bottom, so preferences changed while
        // it is torn down are still saved. The early returns inside it do not reach that Save.
        EngineConfig config;
        config.headless = opts.headless;
        config.seed = opts.seed;
        config.measureWork = !opts.headless;  // the F3 readout shows it
        Engine engine(config);
        // Modules go in before they are checked, and both happen before the scene loads, so the
        // scene's first code finds them in place.
        if (hooks.installModules) hooks.installModules(engine, opts);
        if (hooks.checkModules && !hooks.checkModules(engine, error)) {
            std::cerr << "starlock: " << error << "\n";
            return 2;
        }
        // The result is not checked: without a list a scene can still come from --scene or from
        // the hooks' default.
        SceneManager::LoadBuildList();
        // The order is --scene or the replay's level, then the hooks' default, then the first
        // scene of the build list.
        std::string scene = opts.scene;
        if (scene.empty()) scene = hooks.defaultScene;
        if (scene.empty() && !SceneManager::BuildList().empty()) scene = SceneManager::BuildList().front();
        if (scene.empty()) {
            std::cerr << "starlock: no scene to run (empty build list and no --scene)\n";
            return 1;
        }
        if (replaying) {
            const auto& list = SceneManager::BuildList();
            // A replay names its level by build-list name, so a path to a scene file is refused
            // here although --scene accepts one.
            if (std::find(list.begin(), list.end(), scene) == list.end()) {
                std::cerr << "starlock: " << opts.replayFile << ": the level '" << scene
                          << "' is not in this build's list\n"
                          << SceneListText();
                return 2;
            }
            // The level draws the same random numbers it drew when the run was recorded.
            if (replay.random) Random::SetState(*replay.random);
        }
        // Follows directly on the restored random state. Anything that draws a random number in
        // between would shift every draw the level makes.
        if (!SceneManager::LoadSceneNow(scene, &error)) {
            std::cerr << "starlock: cannot load scene '" << scene << "':\n" << error << "\n";
            const auto& list = SceneManager::BuildList();
            // The list helps only with an unknown name. For a scene file, or a listed scene that
            // fails to load, the error above already gives the reason.
            if (!scene.ends_with(".json") && std::find(list.begin(), list.end(), scene) == list.end())
                std::cerr << SceneListText();
            return 1;
        }
        if (!opts.headless) {
            if (!hooks.runWindowed) {
                std::cerr << "starlock: this build has no window; use --headless\n";
                return 1;
            }
            // The hook runs its own frame loop and returns the exit code; the loops below are for
            // headless runs only.
            code = hooks.runWindowed(engine, opts);
        } else if (replaying) {
            code = PlayReplayHeadless(engine, opts, hooks, replay, script);
        } else {
            const long long frames = opts.FrameCount();
            Json series = Json::array();
            const float dt = static_cast<float>(opts.dt);
            // The count is an upper limit: the game can end the run earlier by asking to quit.
            for (long long f = 0; f < frames && !engine.quitRequested(); ++f) {
                script.Apply(Time::realtimeSinceStartup);
                engine.Frame(dt);
                // The last frame is left out because the final dump below adds it. With 10 frames
                // and K = 3 the series holds frames 3, 6 and 9, then 10; with K = 5 it holds 5 and
                // 10, and not 10 twice.
                if (opts.dumpEvery > 0 && (f + 1) % opts.dumpEvery == 0 && f + 1 < frames)
                    series.push_back(DumpState());
            }
            if (hooks.afterHeadless && !hooks.afterHeadless(engine, opts)) code = 1;
            if (!opts.dumpFile.empty()) {
                Json final = DumpState();
                // With --dump-every the file holds an array of states, the final one last; without
                // it, a single state object.
                if (opts.dumpEvery > 0) {
                    series.push_back(std::move(final));
                    final = std::move(series);
                }
                // Log lines and stored keys may hold any bytes; invalid UTF-8 is written as U+FFFD.
                const std::string text = final.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
                std::string why;
                // A dump that cannot be written makes the run fail, but the preferences are still
                // saved below.
                if (!WriteFileSafely(opts.dumpFile, text, &why)) {
                    std::cerr << "starlock: cannot write dump " << opts.dumpFile << " (" << why << ")\n";
                    code = 1;
                }
            }
        }
    }
    // Also reached when code is not 0: a lost replay or a failed dump does not discard the
    // preferences.
    PlayerPrefs::Save();
    return code;
}

}  // namespace engine
