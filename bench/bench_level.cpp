// The real game: frames of Level_1 with every module and game type, headless, as a player holds
// the run key. Reports the time per frame and heap allocations per frame in play.

#include <benchmark/benchmark.h>

#include "app/GameTypes.hpp"
#include "bench/CountingAllocator.hpp"
#include "engine/Asset.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Platform.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/Runner.hpp"
#include "engine/SceneManager.hpp"

namespace {

using namespace engine;

void BM_Level1Frame(benchmark::State& state) {
    Log::SetEcho(false);
    PlayerPrefs::OpenInMemory();
    Assets::SetRoot(STARLOCK_ASSET_DIR);
    platform::RegisterEngineTypes(Registry::Instance());
    starlock::RegisterGameTypes(Registry::Instance());
    EngineConfig config;
    config.assetRoot = STARLOCK_ASSET_DIR;
    Engine engine(config);
    RunnerOptions options;
    options.headless = true;
    platform::InstallModules(engine, options);
    SceneManager::LoadBuildList();
    if (!SceneManager::LoadSceneNow("Level_1")) {
        state.SkipWithError("Level_1 did not load");
        return;
    }
    const float dt = 1.0f / 60.0f;
    engine.RunFrames(120, dt);  // out of the vortex
    Input::SetKey(KeyCode::RightArrow, true);
    engine.RunFrames(10, dt);
    long long frames = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        engine.Frame(dt);
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
    state.counters["objects"] = static_cast<double>(engine.world().ObjectCount());
}
// The run key takes the player over the bridge and into the spikes within a few seconds, so the
// measured frames are a real stretch of play (and death) rather than a level standing still.
BENCHMARK(BM_Level1Frame)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
