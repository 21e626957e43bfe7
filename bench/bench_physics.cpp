// 300-body pyramid plus 20 ray casts per step, sleeping off: through the engine's components
// (Engine::Frame -> physics module FixedStep) and through raw Box2D, in the same run.
// Counter `ratio` = engine time per step / raw Box2D time per step (measured in this process).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Time.hpp"

namespace {
constexpr int kRows = 24;  // 24 rows: 300 boxes
constexpr int kRays = 20;
constexpr float kDt = 0.02f;

struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};
    RawWorld() {
        world.SetAllowSleeping(false);
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        b2PolygonShape gs;
        gs.SetAsBox(40, 0.5f);
        b2FixtureDef gf;
        gf.shape = &gs;
        gf.friction = 0.4f;
        ground->CreateFixture(&gf);
        for (int row = 0; row < kRows; ++row)
            for (int i = 0; i < kRows - row; ++i) {
                b2BodyDef bd;
                bd.type = b2_dynamicBody;
                bd.position = {(i - (kRows - row) * 0.5f) * 1.05f, 1.0f + row * 1.0f};
                b2Body* b = world.CreateBody(&bd);
                b2PolygonShape s;
                s.SetAsBox(0.5f, 0.5f);
                b2FixtureDef f;
                f.shape = &s;
                f.density = 1;
                f.friction = 0.4f;
                b->CreateFixture(&f);
            }
    }
    struct Closest : b2RayCastCallback {
        b2Fixture* hit = nullptr;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
            hit = f;
            return fr;
        }
    };
    int Step() {
        world.Step(kDt, 8, 3);
        int hits = 0;
        for (int r = 0; r < kRays; ++r) {
            Closest c;
            world.RayCast(&c, {-15.0f + r * 1.5f, 40}, {-15.0f + r * 1.5f, -10});
            hits += c.hit != nullptr;
        }
        return hits;
    }
};

struct EngineWorld {
    std::unique_ptr<engine::Engine> eng;
    EngineWorld() {
        engine::Log::SetEcho(false);
        eng = std::make_unique<engine::Engine>();
        engine::AddPhysicsModule(*eng);
        engine::RegisterPhysicsTypes(engine::Registry::Instance());
        std::string objs =
            R"([{"name": "Ground", "components": [{"type": "BoxCollider2D", "fields": {"size": [80, 1]}}]})";
        for (int row = 0; row < kRows; ++row)
            for (int i = 0; i < kRows - row; ++i) {
                objs +=
                    R"(, {"name": "B", "position": [)" + std::to_string((i - (kRows - row) * 0.5f) * 1.05f) +
                    ", " + std::to_string(1.0f + row * 1.0f) +
                    R"(], "components": [{"type": "Rigidbody2D", "fields": {"canSleep": false, "mass": 1, "angularDrag": 0}},
                            {"type": "BoxCollider2D"}]})";
            }
        objs += "]";
        auto r = engine::SceneLoader::BuildScene(
            engine::Json::parse(R"({"name": "bench", "objects": )" + objs + "}"), "bench");
        if (!r.ok()) std::abort();
        engine::Time::fixedDeltaTime = kDt;
    }
    int Step() {
        eng->Frame(kDt);  // one fixed step: sync, Box2D step, write back, callbacks
        int hits = 0;
        for (int r = 0; r < kRays; ++r)
            hits += static_cast<bool>(engine::Physics2D::Raycast({-15.0f + r * 1.5f, 40}, {0, -1}, 50.0f));
        return hits;
    }
};

double g_rawNsPerStep = 0;

/// Steps the world once per benchmark iteration; nanoseconds per step.
template <class WorldT>
double TimedSteps(benchmark::State& state, WorldT& w) {
    long steps = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.Step());
        ++steps;
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / std::max(1L, steps);
}

void BM_RawBox2D(benchmark::State& state) {
    RawWorld w;
    for (int i = 0; i < 60; ++i) w.Step();  // settle into contact
    g_rawNsPerStep = TimedSteps(state, w);
    state.counters["bodies"] = w.world.GetBodyCount() - 1;
    state.counters["contacts"] = w.world.GetContactCount();
}

void BM_EngineComponents(benchmark::State& state) {
    if (g_rawNsPerStep == 0) {
        // Measure raw Box2D here too so the ratio exists even when filtered.
        RawWorld w;
        for (int i = 0; i < 60; ++i) w.Step();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 500; ++i) w.Step();
        g_rawNsPerStep =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 500;
    }
    EngineWorld w;
    for (int i = 0; i < 60; ++i) w.Step();
    double ns = TimedSteps(state, w);
    state.counters["raw_us"] = g_rawNsPerStep / 1000.0;
    state.counters["engine_us"] = ns / 1000.0;
    state.counters["ratio"] = ns / g_rawNsPerStep;
}

BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_EngineComponents)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
