#include "engine/Engine.hpp"
#include "core/World.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Asset.hpp"
#include "engine/Input.hpp"
#include "engine/InputActions.hpp"
#include "engine/MainThreadDispatcher.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/Registry.hpp"
#include "engine/RunJournal.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config) : _config(std::move(config)), _world(std::make_unique<World>()) {
    _previous = g_engine;
    g_engine = this;
    World::SetCurrent(_world.get());
    Time::Reset();
    Input::Reset();
    RunJournal::Reset();
    MainThreadDispatcher::Clear();
    InputActions::Reload();
    Random::InitState(_config.seed);
    SceneManager::Reset();
    Prefab::ClearCache();
    if (!_config.assetRoot.empty()) Assets::SetRoot(_config.assetRoot);
    RegisterCoreTypes(Registry::Instance());
}

Engine::~Engine() {
    // Objects go first, with their callbacks, while the modules they talk to still exist.
    for (auto& [type, m] : _modules) m->SceneUnloading();
    // Everything goes, so nothing carried is set free from its carrier on the way.
    _world->ForEachObject([](GameObject* go) { go->detachWhenCarrierGoes = false; });
    for (Transform* r : std::vector<Transform*>(_world->roots())) _world->Destroy(r->gameObject());
    _world->EndFrame();
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save();
    _world.reset();
    while (!_modules.empty()) _modules.pop_back();
    SceneManager::Reset();
    g_engine = _previous;
    World::SetCurrent(_previous ? &_previous->world() : nullptr);
}

Engine* Engine::Current() {
    return g_engine;
}

void Engine::ForEachModule(const std::function<void(EngineModule&)>& fn) {
    for (auto& [type, m] : _modules) fn(*m);
}

void Engine::Quit() {
    if (g_engine) g_engine->_quit = true;
}

namespace {
/// The work clock of one frame: reads the time only when the figures are wanted (a clock read
/// costs about as much as the rest of an idle frame's bookkeeping).
struct WorkClock {
    bool on;
    std::chrono::steady_clock::time_point mark;
    explicit WorkClock(bool measure) : on(measure) {
        if (on) mark = std::chrono::steady_clock::now();
    }
    void Add(double& into) {
        if (!on) return;
        auto now = std::chrono::steady_clock::now();
        into += std::chrono::duration<double>(now - mark).count();
        mark = now;
    }
};
}  // namespace

void Engine::Frame(float realSeconds) {
    WorkClock clock(_config.measureWork);
    _previousWork = _work;
    FrameWork work;
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    ++Time::frameCount;
    RunJournal::Frame(realSeconds);
    Time::unscaledDeltaTime = realSeconds;
    Time::unscaledTime = Time::realtimeSinceStartup + realSeconds;
    Time::realtimeSinceStartup += realSeconds;
    float scale = std::max(0.0f, Time::timeScale);
    if (Time::gameSpeed > 0 && Time::gameSpeed < 1) scale *= Time::gameSpeed;
    float dt = std::min(realSeconds, Time::maximumDeltaTime) * scale;
    Time::deltaTime = dt;
    Time::time += dt;
    const double frameTime = Time::time;
    Time::smoothDeltaTime =
        Time::frameCount == 1 ? dt : Time::smoothDeltaTime + (dt - Time::smoothDeltaTime) * 0.2f;

    Input::BeginFrame();
    InputActions::BeginFrame();
    for (auto& [t, m] : _modules) m->BeginFrame();
    MainThreadDispatcher::Drain();
    _world->RunStarts();
    clock.Add(work.update);

    // Fixed steps catch game time up with the frame's time.
    _fixedAccumulator += dt;
    const double step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02;
    Time::inFixedTimeStep = true;
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        Time::deltaTime = static_cast<float>(step);
        Time::fixedTime += step;
        Time::time = Time::fixedTime;  // inside a fixed step, time is the step's time
        _world->RunFixedUpdate();
        for (auto& [t, m] : _modules) m->FixedStep();
        Input::EndFixedStep();
        InputActions::EndFixedStep();
    }
    Time::inFixedTimeStep = false;
    clock.Add(work.physics);
    Time::fixedStepFraction = static_cast<float>(std::clamp(_fixedAccumulator / step, 0.0, 1.0));
    Time::deltaTime = dt;
    Time::time = frameTime;

    _world->RunStarts();
    _world->RunUpdate();
    for (auto& [t, m] : _modules) m->Update();
    _world->RunCoroutines();
    _world->RunLateUpdate();
    for (auto& [t, m] : _modules) m->LateUpdate();
    clock.Add(work.update);
    for (auto& [t, m] : _modules) m->Render();
    clock.Add(work.render);

    _world->EndFrame();
    for (auto& [t, m] : _modules) m->EndFrame();
    const int loadsBefore = SceneManager::sceneLoadCount();
    SceneManager::ProcessPending();
    // A new scene starts its fixed steps in step with its first frame, as it would at start-up,
    // so that a scene plays the same whichever scene came before it.
    if (SceneManager::sceneLoadCount() != loadsBefore) {
        _fixedAccumulator = 0;
        Time::fixedTime = Time::time;
    }
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save();
    clock.Add(work.update);
    _work = work;
}

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count && !_quit; ++i) Frame(dt);
}

}  // namespace engine
