#pragma once
/// The game binary's entry: command-line options, the headless loop, the state dump.
/// docs/headless.md documents every option and the dump format.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.hpp"

namespace engine {

class Engine;
class Registry;

/// The longest headless run, in frames (--frames, and --seconds divided by --dt).
inline constexpr long long kMaxRunnerFrames = 100000000;
/// The longest headless run in seconds (--seconds).
inline constexpr long long kMaxRunnerSeconds = 1000000;
/// A headless run with neither --frames nor --seconds.
inline constexpr double kDefaultRunnerSeconds = 10.0;

struct RunnerOptions {
    bool headless = false;
    std::string scene;          // build-list name or scene file; empty = the hooks' default
    std::optional<int> frames;  // headless length
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::string inputFile;
    /// A saved run to play (--replay): its level, seed, preferences, frames and input.
    std::string replayFile;
    /// Headless: shift every key event of the input script by a random amount within +-this many
    /// milliseconds, drawn from the seed (--input-jitter); 0 plays the script as written.
    double inputJitterMs = 0;
    std::string recordFile;
    /// Windowed, for developers: a pad script played by a virtual gamepad that SDL reports as a
    /// plugged-in controller (--virtual-gamepad).
    std::string virtualGamepad;
    std::string prefsFile;
    std::string dataDir;  // --data-dir: prefs.json (unless --prefs), analytics and screenshots
    std::vector<std::pair<std::string, std::string>> prefs;  // KEY, "int:3" style value
    std::uint64_t seed = 1;
    std::string logFile;
    std::string dumpFile;
    int dumpEvery = 0;
    std::string screenshotFile;
    std::string assetRoot;
    bool fullscreen = false;
    bool listTypes = false;  // print every registered type with its declared settings, then exit
    std::vector<std::string> formatScenes;  // --format-scene: rewrite these files, then exit
    bool help = false;                      // print the options and exit
    bool verbose = false;                   // -v: information lines on the console too
    std::string adsFile;                    // the house-ad network's script (JSON); empty = the default
    std::string adsScript;                  // its text, read by the runner before the engine starts
    std::string remoteConfig;               // the remote configuration's address (http, https or file)
    std::string benchDir;                   // --bench: the folder of recorded replays to measure
    bool version = false;                   // print the program's version and exit
    bool printAssets = false;               // print the asset folder in use and exit
    bool manPage = false;                   // print the manual page (roff) and exit

    /// Frames of a headless run: --frames, else ceil(seconds / dt) (10 s by default).
    long long FrameCount() const;
};

/// What a replay came to, as the game judges it (RunnerHooks::replayVerdict).
struct ReplayVerdict {
    bool decided = false;  // the run is over: won, or lost for good
    bool won = false;
    std::string text;  // "won with 3 stars", "lost: game over"
};

struct RunnerHooks {
    /// Registers the game's component types.
    std::function<void(Registry&)> registerTypes;
    /// Adds the engine modules (physics, drawing, audio, tweens) to a new engine.
    std::function<void(Engine&, const RunnerOptions&)> installModules;
    /// After installModules: false with a message when an option the modules read is invalid
    /// (the run then ends with exit code 2).
    std::function<bool(Engine&, std::string&)> checkModules;
    /// Runs the window loop until the player quits; returns the exit code.
    std::function<int(Engine&, const RunnerOptions&)> runWindowed;
    /// After a headless run, before the dump (screenshots). False when it failed: the run
    /// then exits with 1.
    std::function<bool(Engine&, const RunnerOptions&)> afterHeadless;
    /// Tells the player something went wrong before the window opens (a message box).
    std::function<void(const std::string&)> alert;
    /// For --bench: what the game is showing now, "play" (the level runs), "results" (the page
    /// after a won level) or anything else (intro, pause, death, other pages).
    std::function<std::string()> benchPhase;
    /// For --bench: heap allocations the process made so far (null when they are not counted).
    std::function<long long()> allocationCount;
    /// For --replay: whether the level the replay plays has been won or lost yet.
    std::function<ReplayVerdict()> replayVerdict;
    /// The developer build's asset folder (the source tree's assets/), searched last.
    std::string defaultAssetRoot;
    /// The program's version, printed by --version and in the manual page.
    std::string version;
    /// One line saying what the program is, for the manual page's NAME section.
    std::string summary;
    /// The manual page's DESCRIPTION: paragraphs separated by blank lines.
    std::string description;
    std::string defaultScene;  // empty = the first scene of the build list
    /// The game's controls, printed by --help after the options.
    std::string controls;
};

/// What the asset folder of a run is searched from, in this order: the --assets option, the
/// STARLOCK_ASSETS environment variable, ../share/starlock beside the executable (an installed
/// game), then the developer build's folder in the source tree.
struct AssetSearch {
    std::string option;                // --assets DIR (empty: not given)
    std::string environment;           // $STARLOCK_ASSETS (empty: unset)
    std::filesystem::path executable;  // the running program (empty: unknown)
    std::string sourceTree;            // the developer build's folder (empty: none)
};

/// The asset folder found, and which of the places it came from.
struct AssetRoot {
    std::filesystem::path folder;  // empty when no place holds one
    /// "--assets", "STARLOCK_ASSETS", "installed" or "source tree"; empty when none was found.
    std::string from;
    /// Every place looked at, with why it was passed over (for the error when none is found).
    std::string tried;
};

/// The first place of `search` that gives a folder. --assets and STARLOCK_ASSETS are taken as
/// given (a wrong one fails loudly at the first scene); the installed folder and the source tree
/// count only when they are folders.
AssetRoot FindAssetRoot(const AssetSearch& search);

/// The running program's own file (/proc/self/exe, else argv[0] made absolute).
std::filesystem::path ExecutablePath(const char* argv0);

/// The manual page in roff (man section 6), made from the option table and the hooks' texts.
std::string RunnerManPage(const RunnerHooks& hooks);

/// Parses options; false with a message for the user on bad ones. Every option is one row of a
/// table in Runner.cpp (name, value, help, effect) that the usage and --help are made from.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& out, std::string& error);
/// The usage line; with `withHelp`, one line of help per option too.
std::string RunnerUsage(bool withHelp);

/// --bench: every build-list scene with replays in `opts.benchDir` (files named
/// "<scene>-<anything>.txt"), each replay played headless in this process; prints one CSV row per
/// level (docs/performance.md). Returns 0, or 1 when a replay could not run.
int RunBench(const RunnerOptions& opts, const RunnerHooks& hooks);

/// Sets one --pref value ("int:3", "float:0.5", "string:TEXT") in the open store; false with a
/// message for the user when the value is malformed.
bool ApplyRunnerPref(const std::string& key, const std::string& typed, std::string& error);

/// The whole program: returns the process exit code (0 ok, 1 run failed, 2 bad options).
int RunMain(int argc, char** argv, const RunnerHooks& hooks);

/// The state of the running world as the dump writes it.
Json DumpState();

/// Every registered component type with its declared settings (name, kind, default) and
/// operations, as --list-types prints it: the same declarations the loader and dump use.
Json DescribeTypes();

/// Adds a key of its own to every dump, after "log" (modules use it, e.g. "analytics").
/// Adding the same key again replaces it.
void AddDumpSection(const std::string& key, std::function<Json()> section);

}  // namespace engine
