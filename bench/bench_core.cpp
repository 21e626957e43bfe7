// Core engine benchmarks: loading a 500-object scene file, one frame of 500 objects with three
// do-nothing behaviours each, and heap allocations per steady-state frame (counted by the
// replaced global allocator below and reported as the "allocs/frame" counter).
//
// Goals: scene load <= 10 ms, frame <= 50 us of engine overhead, 0 allocations per frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "app/AllocationCounter.hpp"
#include "core/World.hpp"
#include "engine/Behaviour.hpp"
#include "engine/BoxCollider2D.hpp"
#include "engine/EdgeCollider2D.hpp"
#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/PolygonCollider2D.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace {

using namespace engine;

// ---- Behaviours that do nothing, as three distinct types ----

class IdleA final : public Behaviour {
public:
    static void Describe(Fields<IdleA>& f) {
        f("speed", &IdleA::speed);
        f("target", &IdleA::target);
    }
    float speed = 1;
    Ref<GameObject> target;
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};
class IdleB final : public Behaviour {
public:
    static void Describe(Fields<IdleB>& f) {
        f("label", &IdleB::label);
        f("count", &IdleB::count);
    }
    std::string label;
    int count = 0;
    void Update() override {}
};
class IdleC final : public Behaviour {
public:
    static void Describe(Fields<IdleC>& f) { f("offset", &IdleC::offset); }
    Vector2 offset;
    void Update() override {}
    void LateUpdate() override {}
};

void RegisterIdle() {
    Registry& r = Registry::Instance();
    r.Register<IdleA>("IdleA");
    r.Register<IdleB>("IdleB");
    r.Register<IdleC>("IdleC");
}

/// A scene of `count` objects: roots of ten objects each (a root and nine children), every one
/// with the three idle behaviours and a reference to its root.
std::string MakeScene(int count) {
    Json objects = Json::array();
    int made = 0;
    for (int root = 0; made < count; ++root) {
        auto object = [&](int i) {
            Json comps = Json::array();
            comps.push_back({{"type", "IdleA"},
                             {"fields", {{"speed", 0.5 * i}, {"target", "#r" + std::to_string(root)}}}});
            comps.push_back(
                {{"type", "IdleB"}, {"fields", {{"label", "object " + std::to_string(i)}, {"count", i}}}});
            comps.push_back({{"type", "IdleC"}, {"fields", {{"offset", Json::array({i, -i})}}}});
            return Json{{"name", "Object" + std::to_string(i)},
                        {"position", Json::array({i * 0.5, i % 7})},
                        {"components", comps}};
        };
        Json r = object(made++);
        r["id"] = "r" + std::to_string(root);
        Json kids = Json::array();
        for (int k = 0; k < 9 && made < count; ++k) kids.push_back(object(made++));
        r["children"] = kids;
        objects.push_back(r);
    }
    return Json{{"name", "Bench"}, {"objects", objects}}.dump(1);
}

std::filesystem::path WriteScene(int count) {
    auto path =
        std::filesystem::temp_directory_path() / ("starlock-bench-" + std::to_string(count) + ".json");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << MakeScene(count);
    return path;
}

struct BenchEngine {
    BenchEngine() {
        Log::SetEcho(false);
        PlayerPrefs::OpenInMemory();
        RegisterIdle();
        engine = std::make_unique<Engine>();
    }
    /// Runs the benchmark's frames and reports the heap allocations each made ("allocs/frame").
    void MeasureFrames(benchmark::State& state) {
        const long long before = starlock::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            engine->Frame(1.0f / 60.0f);
            ++frames;
        }
        const long long allocs = starlock::AllocationCount() - before;
        state.counters["allocs/frame"] =
            frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    }
    std::unique_ptr<Engine> engine;
};

void ClearWorld(Engine& e) {
    for (Transform* r : std::vector<Transform*>(e.world().roots())) Destroy(r->gameObject());
    e.world().EndFrame();
}

// ---- Benchmarks ----

/// Reading, checking, building and waking a 500-object scene file (goal: <= 10 ms).
void BM_LoadScene500(benchmark::State& state) {
    BenchEngine b;
    auto path = WriteScene(500);
    for (auto _ : state) {
        std::vector<LoadError> errors;
        auto json = SceneLoader::ParseFile(path, errors);
        LoadResult r = SceneLoader::BuildScene(*json, path.string());
        if (!r.ok()) state.SkipWithError(r.ErrorText().c_str());
        benchmark::DoNotOptimize(r.roots.data());
        state.PauseTiming();
        ClearWorld(*b.engine);
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMillisecond);

/// The same through the scene manager, replacing the previous copy each time (what a level
/// change costs, with the unload).
void BM_ReplaceScene500(benchmark::State& state) {
    BenchEngine b;
    auto path = WriteScene(500);
    for (auto _ : state) {
        if (!SceneManager::LoadSceneNow(path.string())) state.SkipWithError("load failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReplaceScene500)->Unit(benchmark::kMillisecond);

/// Copies of a live 10-object tree, 50 per iteration (500 objects).
void BM_Instantiate500(benchmark::State& state) {
    BenchEngine b;
    std::vector<LoadError> errors;
    auto json = SceneLoader::Parse(MakeScene(10), "ten.json", errors);
    LoadResult r = SceneLoader::BuildScene(*json, "ten.json");
    GameObject* original = r.roots.at(0);
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) benchmark::DoNotOptimize(Instantiate(original));
        state.PauseTiming();
        for (Transform* t : std::vector<Transform*>(b.engine->world().roots()))
            if (t->gameObject() != original) Destroy(t->gameObject());
        b.engine->world().EndFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate500)->Unit(benchmark::kMillisecond);

/// One frame of 500 objects with three do-nothing behaviours each (goal: <= 50 us), and the
/// heap allocations each steady-state frame makes (goal: 0).
void BM_Frame500x3(benchmark::State& state) {
    BenchEngine b;
    auto path = WriteScene(500);
    if (!SceneManager::LoadSceneNow(path.string())) state.SkipWithError("load failed");
    std::filesystem::remove(path);
    // A held axis, as in play: input must not allocate per frame either.
    Input::SetAxisSource("Horizontal", "joystick", 0.5f);
    // Warm up: Start runs, lists settle.
    b.engine->RunFrames(10);
    b.MeasureFrames(state);
    state.counters["behaviours"] = static_cast<double>(b.engine->world().ObjectCount() * 3);
}
BENCHMARK(BM_Frame500x3)->Unit(benchmark::kMicrosecond);

/// The same frame with a timed sequence per object waiting on game time: resuming and
/// re-arming waits must not allocate either.
class Ticker final : public Behaviour {
public:
    void Start() override { StartCoroutine(Tick()); }
    Coroutine Tick() {
        for (;;) {
            co_await WaitForSeconds{0.05f};
            ++ticks;
            co_await NextFrame{};
        }
    }
    int ticks = 0;
};

void BM_Frame500Sequences(benchmark::State& state) {
    BenchEngine b;
    for (int i = 0; i < 500; ++i) GameObject::Create("T" + std::to_string(i))->AddComponent<Ticker>();
    b.engine->RunFrames(10);
    b.MeasureFrames(state);
}
BENCHMARK(BM_Frame500Sequences)->Unit(benchmark::kMicrosecond);

/// Colliders rebuilt at every step, their object's scale changing (a shrink, a flip): a box, a
/// concave polygon (two convex pieces) and an edge chain on one body, and the heap allocations
/// each frame makes (goal: 0).
class Breathing final : public Behaviour {
public:
    void Update() override {
        const float s = 1.0f + 0.2f * std::sin(Time::time * 3.0f);
        transform()->SetLocalScale({s, s, 1});
    }
};

void BM_ColliderRebuild(benchmark::State& state) {
    BenchEngine b;
    AddPhysicsModule(*b.engine);
    GameObject* go = GameObject::Create("Rebuilt");
    go->AddComponent<Rigidbody2D>()->gravityScale = 0;
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    go->AddComponent<EdgeCollider2D>()->points = {{-2, -1}, {0, -1.5f}, {2, -1}};
    go->AddComponent<Breathing>();
    b.engine->RunFrames(10);
    b.MeasureFrames(state);
}
BENCHMARK(BM_ColliderRebuild)->Unit(benchmark::kMicrosecond);

/// Unloading a scene of 20,000 objects, each with a body and a box collider (kept apart, so no
/// contacts), in roots of `range(0)` objects (a root and its children): the scene change of a
/// big level. Goal: <= 50 ms, and linear in the objects.
void BM_UnloadScene(benchmark::State& state) {
    BenchEngine b;
    AddPhysicsModule(*b.engine);
    const int total = static_cast<int>(state.range(1)), perRoot = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int made = 0; made < total;) {
            GameObject* root = GameObject::Create("Root");
            for (int k = 0; k < perRoot && made < total; ++k, ++made) {
                GameObject* go = k == 0 ? root : GameObject::Create("Child", root->transform());
                go->transform()->SetPosition(
                    {static_cast<float>(made % 200) * 3, static_cast<float>(made / 200) * 3});
                go->AddComponent<Rigidbody2D>()->gravityScale = 0;
                go->AddComponent<BoxCollider2D>();
            }
        }
        b.engine->RunFrames(5);  // stepped, as a scene is before it goes
        state.ResumeTiming();
        b.engine->world().UnloadSceneObjects();
    }
    state.counters["objects"] = total;
}
BENCHMARK(BM_UnloadScene)
    ->Args({1, 5000})
    ->Args({1, 20000})
    ->Args({10, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
