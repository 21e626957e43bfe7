// The real game, headless, for every level of the build list:
//   BM_LevelFrame/<level>    frames of play (out of the vortex, the run key held): time and heap
//                            allocations per frame. Running right, the player may meet a hazard
//                            and die, and respawn: alive_us is the time per frame of the frames
//                            before the one in which the player dies (all of them when it never
//                            does; alive_frames says how many).
//   BM_LevelDraw/<level>     the same frames drawn onto the software canvas (1280x720): the Time
//                            column and draw_us are the drawing alone (collecting the draw list and
//                            playing it back), frame_us the frame before it.
//   BM_ResultsPage/<level>   the level won by its three-star replay, then frames of the results
//                            page: time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/AllocationCounter.hpp"
#include "app/GameTypes.hpp"
#include "core/World.hpp"
#include "engine/Asset.hpp"
#include "engine/DrawList.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Input.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Platform.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/SceneManager.hpp"
#include "engine/SoftwareCanvas.hpp"
#include "engine/Time.hpp"
#include "framework/UIManager.hpp"
#include "level/HealthManager.hpp"

namespace {

using namespace engine;
constexpr float kDt = 1.0f / 60.0f;

/// A headless game with every module, on `level`; null (and the benchmark skipped) when it does
/// not load.
std::unique_ptr<Engine> StartLevel(benchmark::State& state, const std::string& level) {
    Log::SetEcho(false);
    PlayerPrefs::OpenInMemory();
    Assets::SetRoot(STARLOCK_ASSET_DIR);
    platform::RegisterEngineTypes(Registry::Instance());
    starlock::RegisterGameTypes(Registry::Instance());
    EngineConfig config;
    config.assetRoot = STARLOCK_ASSET_DIR;
    config.headless = true;
    auto engine = std::make_unique<Engine>(config);
    RunnerOptions options;
    options.headless = true;
    platform::InstallModules(*engine, options);
    SceneManager::LoadBuildList();
    std::string error;
    if (!SceneManager::LoadSceneNow(level, &error)) {
        state.SkipWithError((level + " did not load: " + error).c_str());
        return nullptr;
    }
    return engine;
}

/// Out of the vortex, then the run key held: the player crosses the level and meets what it
/// holds, so the measured frames are a real stretch of play rather than a level standing still.
void IntoPlay(Engine& engine) {
    engine.RunFrames(120, kDt);
    Input::SetKey(KeyCode::RightArrow, true);
    engine.RunFrames(10, kDt);
}

double Since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

/// How many of `frames` frames of play (after IntoPlay) go by before the one in which the player
/// dies; `frames` when it does not. The game plays the same every run, so a first run tells.
long long FramesBeforeDeath(benchmark::State& state, const std::string& level, long long frames) {
    auto engine = StartLevel(state, level);
    if (!engine) return frames;
    IntoPlay(*engine);
    auto* health = FindObjectOfType<starlock::HealthManager>();
    for (long long f = 0; f < frames; ++f) {
        engine->Frame(kDt);
        if (health && health->isDead) return f;
    }
    return frames;
}

void LevelFrame(benchmark::State& state, const std::string& level) {
    const long long alive = FramesBeforeDeath(state, level, state.max_iterations);
    auto engine = StartLevel(state, level);
    if (!engine) return;
    IntoPlay(*engine);
    const long long before = starlock::AllocationCount();
    long long frame = 0;
    double aliveSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (frame++ == alive) aliveSeconds = Since(start);  // read once, as the dying frame begins
        engine->Frame(kDt);
    }
    if (alive >= frame) aliveSeconds = Since(start);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(starlock::AllocationCount() - before) / frames;
    state.counters["alive_frames"] = static_cast<double>(alive);
    state.counters["alive_us"] = alive > 0 ? aliveSeconds / static_cast<double>(alive) * 1e6 : 0;
    state.counters["objects"] = static_cast<double>(engine->world().ObjectCount());
    Input::SetKey(KeyCode::RightArrow, false);
}

void LevelDraw(benchmark::State& state, const std::string& level) {
    auto engine = StartLevel(state, level);
    if (!engine) return;
    IntoPlay(*engine);
    SoftwareCanvas canvas(1280, 720);
    DrawList list;
    Graphics::CollectFrame(list);  // the first draw decodes the level's images
    canvas.Draw(list);
    double frameSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine->Frame(kDt);
        frameSeconds += Since(t0);
        auto t1 = std::chrono::steady_clock::now();
        Graphics::CollectFrame(list);
        canvas.Draw(list);
        const double draw = Since(t1);
        drawSeconds += draw;
        state.SetIterationTime(draw);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameSeconds / frames * 1e6;
    state.counters["draw_us"] = drawSeconds / frames * 1e6;
    state.counters["commands"] = static_cast<double>(list.commands().size());
    Input::SetKey(KeyCode::RightArrow, false);
}

void ResultsPage(benchmark::State& state, const std::string& level) {
    InputScript script;
    std::string error;
    const std::string replay = std::string(STARLOCK_REPLAY_DIR) + "/" + level + "-3star.txt";
    if (!script.Load(replay, &error)) {
        state.SkipWithError((level + ": no three-star replay (" + error + ")").c_str());
        return;
    }
    auto engine = StartLevel(state, level);
    if (!engine) return;
    auto onResults = [] {
        auto* ui = FindObjectOfType<starlock::UIManager>();
        return ui && ui->GetCurrentPage() == "CompletedPage";
    };
    for (int f = 0; f < 120 * 60 && !onResults(); ++f) {
        script.Apply(Time::realtimeSinceStartup);
        engine->Frame(kDt);
    }
    if (!onResults()) {
        state.SkipWithError((level + ": the three-star replay never reached the results page").c_str());
        return;
    }
    engine->RunFrames(60, kDt);  // the page's reveal under way
    const long long before = starlock::AllocationCount();
    for (auto _ : state) engine->Frame(kDt);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(starlock::AllocationCount() - before) / frames;
}

}  // namespace

int main(int argc, char** argv) {
    // The build list names the levels; each gets its three benchmarks.
    Assets::SetRoot(STARLOCK_ASSET_DIR);
    SceneManager::LoadBuildList();
    for (const std::string& level : SceneManager::BuildList()) {
        if (level.rfind("Level_", 0) != 0) continue;
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + level).c_str(), LevelFrame, level)
            ->Iterations(300)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LevelDraw/" + level).c_str(), LevelDraw, level)
            ->Iterations(120)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ResultsPage/" + level).c_str(), ResultsPage, level)
            ->Iterations(300)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
