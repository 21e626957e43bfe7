#pragma once
/// The game binary's entry: command-line options, the headless loop, the state dump.
/// docs/headless.md documents every option and the dump format.

#include <cstdint>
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

    /// Frames of a headless run: --frames, else ceil(seconds / dt) (10 s by default).
    long long FrameCount() const;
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
    std::string defaultAssetRoot;
    std::string defaultScene;  // empty = the first scene of the build list
    /// The game's controls, printed by --help after the options.
    std::string controls;
};

/// Parses options; false with a message for the user on bad ones. Every option is one row of a
/// table in Runner.cpp (name, value, help, effect) that the usage and --help are made from.
bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& out, std::string& error);
/// The usage line; with `withHelp`, one line of help per option too.
std::string RunnerUsage(bool withHelp);

/// --bench: every build-list scene with replays in `opts.benchDir` (files named
/// "<scene>-<anything>.txt"), each replay played headless in this process; prints one CSV row per
/// level (docs/performance.md). Returns 0, or 1 when a replay could not run.
int RunBench(const RunnerOptions& opts, const RunnerHooks& hooks);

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
