// starlock --bench: every level's recorded replays, played headless in one process, measured.
// docs/performance.md explains the columns.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Engine.hpp"
#include "engine/FileReader.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Runner.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {

// What a replay runs for after its last input: the door's entry sequence and the results page's
// reveal.
constexpr double kAfterLastEvent = 6.0;
// A scene's first frames belong to its load: its objects' Start, the services the first of
// them start (the service document applied, the house ads' images asked for) and what comes
// back for them.
constexpr int kLoadFrames = 3;

struct LevelFigures {
    std::vector<double> frameSeconds;  // every frame of every replay
    double loadSeconds = 0;
    double physicsSeconds = 0, workSeconds = 0;
    long long playFrames = 0, playAllocations = 0;
    long long winFrames = 0, winAllocations = 0;
    long long resultFrames = 0, resultAllocations = 0;
    long long loadFrames = 0, loadAllocations = 0;
    long long otherFrames = 0, otherAllocations = 0;
    int replays = 0;
};

/// The options a replay's test plays it with, from `replay-options.txt` in the replay folder:
/// lines "<replay file> <runner options>" ('#' starts a comment), for example
/// "Level_1-revive-coins.txt --ads ads-reward-watched.json --pref CoinGame=int:20". Only --pref
/// and --ads mean something here; a file named in an option is found beside the replays.
using ReplayOptions = std::map<std::string, RunnerOptions>;

bool LoadReplayOptions(const std::filesystem::path& folder, ReplayOptions& out, std::string& error) {
    const std::filesystem::path file = folder / "replay-options.txt";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> args{"starlock"};
        for (std::string w; words >> w;) args.push_back(w);
        if (args.size() < 2) continue;
        const std::string replay = args[1];
        args.erase(args.begin() + 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        RunnerOptions opts;
        if (!ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), opts, error)) {
            error = file.string() + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        if (!opts.adsFile.empty()) {
            const std::filesystem::path ads = folder / opts.adsFile;
            if (ReadFile(ads.string(), opts.adsScript, &error, 64 * 1024) != ReadStatus::Ok) {
                error =
                    file.string() + ":" + std::to_string(number) + ": --ads " + ads.string() + ": " + error;
                return false;
            }
        }
        out[replay] = std::move(opts);
    }
    return true;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

long PeakRssKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;  // KiB on Linux
}

std::string PerFrame(long long allocations, long long frames) {
    if (frames == 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(allocations) / static_cast<double>(frames));
    return text;
}

/// Plays one replay of `scene` into `out`. False with `error` when it cannot run.
/// The store and the analytics file are on disk, in a fresh folder of their own, as they are for a
/// player.
bool PlayReplay(const std::string& scene, const std::filesystem::path& file, const RunnerOptions& base,
                const RunnerOptions* replayOptions, const RunnerHooks& hooks, LevelFigures& out,
                std::string& error) {
    namespace fs = std::filesystem;
    InputScript script;
    if (!script.Load(file.string(), &error)) return false;
    double last = 0;
    for (const InputEvent& e : script.events()) last = std::max(last, e.time);
    RunnerOptions opts = base;
    if (replayOptions) {
        opts.adsFile = replayOptions->adsFile;
        opts.adsScript = replayOptions->adsScript;
        opts.prefs = replayOptions->prefs;
    }
    static int played = 0;
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec) /
                            ("starlock-bench-" + std::to_string(getpid()) + "-" + std::to_string(++played));
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    struct RemoveFolder {
        fs::path folder;
        ~RemoveFolder() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } removeFolder{folder};
    PlayerPrefs::Open(folder / "prefs.json");
    for (auto& [key, value] : opts.prefs)
        if (!ApplyRunnerPref(key, value, error)) return false;
    Log::Clear();
    EngineConfig config;
    config.headless = true;
    config.seed = opts.seed;
    config.measureWork = true;  // the physics share
    Engine engine(config);
    if (hooks.installModules) hooks.installModules(engine, opts);
    SceneManager::LoadBuildList();
    auto t0 = std::chrono::steady_clock::now();
    if (!SceneManager::LoadSceneNow(scene, &error)) return false;
    out.loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double dt = opts.dt;
    const long long frames = static_cast<long long>((last + kAfterLastEvent) / dt) + 1;
    // Each frame is put in a phase from what the game says before and after it: the frame on which
    // the results page comes up is the win (progress saved, the page made), counted on its own;
    // play frames are those that begin in play and are not the win.
    std::string phase = hooks.benchPhase ? hooks.benchPhase() : std::string();
    const std::string replay = file.filename().string();
    int sceneFrames = 0;  // frames the scene in play has run
    for (long long f = 0; f < frames && !engine.quitRequested(); ++f) {
        const int loads = SceneManager::sceneLoadCount();
        script.Apply(Time::realtimeSinceStartup);
        const long long before = hooks.allocationCount ? hooks.allocationCount() : 0;
        auto start = std::chrono::steady_clock::now();
        engine.Frame(static_cast<float>(dt));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long long made = hooks.allocationCount ? hooks.allocationCount() - before : 0;
        std::string after = hooks.benchPhase ? hooks.benchPhase() : std::string();
        out.frameSeconds.push_back(seconds);
        out.physicsSeconds += engine.lastWork().physics;
        out.workSeconds += engine.lastWork().total();
        const bool loaded = SceneManager::sceneLoadCount() != loads || sceneFrames < kLoadFrames;
        sceneFrames = SceneManager::sceneLoadCount() != loads ? 0 : sceneFrames + 1;
        const char* counted = "";
        if (phase != "results" && after == "results") {
            ++out.winFrames;
            out.winAllocations += made;
            counted = "win";
        } else if (loaded) {
            ++out.loadFrames;
            out.loadAllocations += made;
            counted = "load";
        } else if (phase == "play") {
            ++out.playFrames;
            out.playAllocations += made;
        } else if (phase == "results") {
            ++out.resultFrames;
            out.resultAllocations += made;
        } else {
            ++out.otherFrames;
            out.otherAllocations += made;
        }
        // -v names every frame that allocates, and what it was counted as.
        if (opts.verbose && made > 0)
            std::cerr << "starlock: --bench " << replay << " frame " << f << " (" << phase << " -> " << after
                      << (*counted ? std::string(", ") + counted : std::string()) << "): " << made
                      << " allocations\n";
        phase = std::move(after);
    }
    // What is left for the end of the run (the store written) is not a frame.
    PlayerPrefs::Save();
    ++out.replays;
    return true;
}

}  // namespace

int RunBench(const RunnerOptions& opts, const RunnerHooks& hooks) {
    namespace fs = std::filesystem;
    const bool counted = static_cast<bool>(hooks.allocationCount);
    // Exact counts; empty in a build that does not count (sanitizers).
    auto Count = [counted](long long n) { return counted ? std::to_string(n) : std::string(); };
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(opts.benchDir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec) {
        std::cerr << "starlock: --bench " << opts.benchDir << ": " << ec.message() << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end());
    ReplayOptions replayOptions;
    std::string optionsError;
    if (!LoadReplayOptions(opts.benchDir, replayOptions, optionsError)) {
        std::cerr << "starlock: --bench " << optionsError << "\n";
        return 1;
    }
    SceneManager::LoadBuildList();
    const std::vector<std::string> levels = SceneManager::BuildList();
    Log::SetEcho(false);
    std::cout << "level,replays,load_ms,frame_us_p50,frame_us_p99,physics_share,allocs_per_frame_play,"
                 "allocs_per_frame_results,peak_rss_mib,play_frames,play_allocs,win_frames,win_allocs,"
                 "results_frames,results_allocs,load_frames,load_allocs,other_frames,other_allocs\n";
    int code = 0;
    for (const std::string& level : levels) {
        LevelFigures figures;
        for (const fs::path& file : files) {
            const std::string name = file.filename().string();
            if (name.rfind(level + "-", 0) != 0) continue;
            std::string error;
            auto options = replayOptions.find(name);
            if (!PlayReplay(level, file, opts, options == replayOptions.end() ? nullptr : &options->second,
                            hooks, figures, error)) {
                std::cerr << "starlock: --bench " << name << ": " << error << "\n";
                code = 1;
            }
        }
        if (figures.replays == 0) continue;
        char row[256];
        std::snprintf(row, sizeof row, "%s,%d,%.1f,%.1f,%.1f,%.2f,", level.c_str(), figures.replays,
                      figures.loadSeconds * 1000 / figures.replays,
                      Percentile(figures.frameSeconds, 0.5) * 1e6,
                      Percentile(figures.frameSeconds, 0.99) * 1e6,
                      figures.workSeconds > 0 ? figures.physicsSeconds / figures.workSeconds : 0.0);
        std::cout << row << (counted ? PerFrame(figures.playAllocations, figures.playFrames) : "") << ","
                  << (counted ? PerFrame(figures.resultAllocations, figures.resultFrames) : "") << ","
                  << PeakRssKiB() / 1024 << "," << figures.playFrames << "," << Count(figures.playAllocations)
                  << "," << figures.winFrames << "," << Count(figures.winAllocations) << ","
                  << figures.resultFrames << "," << Count(figures.resultAllocations) << ","
                  << figures.loadFrames << "," << Count(figures.loadAllocations) << "," << figures.otherFrames
                  << "," << Count(figures.otherAllocations) << "\n";
    }
    return code;
}

}  // namespace engine
