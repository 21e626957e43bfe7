#pragma once
/// The engine: one world, its modules (physics, drawing, audio, tweens) and the frame loop.
///
/// One frame, as Frame(dt) runs it:
///   input -> Start of new behaviours -> fixed steps (FixedUpdate, module fixed step: physics and
///   contacts) -> Update -> module update (tweens) -> timed sequences -> LateUpdate ->
///   module late update (animators, UI) -> drawing -> end of frame (destruction, scene changes,
///   preference flush).

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Objects.hpp"

namespace engine {

class World;

/// A part of the engine that takes part in the frame. Hooks run in the order modules were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void BeginFrame() {}
    /// After every behaviour's FixedUpdate in one fixed step.
    virtual void FixedStep() {}
    /// After Update, before timed sequences resume.
    virtual void Update() {}
    /// After LateUpdate.
    virtual void LateUpdate() {}
    virtual void Render() {}
    /// After end-of-frame destruction.
    virtual void EndFrame() {}
    /// Before the objects of a scene are unloaded.
    virtual void SceneUnloading() {}
};

struct EngineConfig {
    bool headless = true;
    std::filesystem::path assetRoot;  // empty = keep Assets::Root()
    std::uint64_t seed = 1;
    /// Time each frame's work (lastWork/previousWork: the F3 readout, --bench). Off, a frame
    /// reads no clock and the work figures stay 0.
    bool measureWork = false;
};

/// Where one frame's time went: seconds of work on the main thread, not the interval between
/// frames. Measured with a monotonic clock when EngineConfig::measureWork is set (0 otherwise);
/// nothing in the game reads it, so runs stay repeatable.
struct FrameWork {
    double physics = 0;  // the fixed steps: FixedUpdate, the simulation, contact callbacks
    double update = 0;   // the rest of Engine::Frame: Start, Update, sequences, LateUpdate, clean-up
    double render = 0;   // collecting and drawing the picture (the window adds its own drawing)
    double total() const { return physics + update + render; }
};

class Engine final {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& world() { return *_world; }
    const EngineConfig& config() const { return _config; }
    bool headless() const { return _config.headless; }

    template <class M, class... Args>
    M* AddModule(Args&&... args) {
        auto m = std::make_unique<M>(std::forward<Args>(args)...);
        M* raw = m.get();
        _modules.push_back({std::type_index(typeid(M)), std::move(m)});
        return raw;
    }
    template <class M>
    M* GetModule() const {
        for (auto& [type, m] : _modules)
            if (auto* p = dynamic_cast<M*>(m.get())) return p;
        return nullptr;
    }
    void ForEachModule(const std::function<void(EngineModule&)>& fn);

    /// Runs one frame that lasted `realSeconds`.
    void Frame(float realSeconds);
    /// Runs `count` frames of `dt` each.
    void RunFrames(int count, float dt = 1.0f / 60.0f);

    /// The work of the last frame (the render share of a windowed frame includes the drawing that
    /// the window did after it, through AddRenderWork).
    const FrameWork& lastWork() const { return _work; }
    /// The frame before the last one, complete with its drawing (what a readout drawn during the
    /// last frame's drawing can show).
    const FrameWork& previousWork() const { return _previousWork; }
    void AddRenderWork(double seconds) { _work.render += seconds; }

    /// Application.Quit: the loop ends after this frame.
    static void Quit();
    bool quitRequested() const { return _quit; }

private:
    EngineConfig _config;
    std::unique_ptr<World> _world;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> _modules;
    double _fixedAccumulator = 0;
    FrameWork _work;
    FrameWork _previousWork;
    bool _quit = false;
    Engine* _previous = nullptr;
};

}  // namespace engine
