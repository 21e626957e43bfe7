// The physics layer against raw Box2D on identical worlds, side by side in one run.
//
// Every case builds the same N unit boxes on a ground box twice: once through the
// engine's components (a scene of Rigidbody2D + BoxCollider2D objects, stepped by Engine::Frame)
// and once with Box2D directly (same shapes, same vertex order, same creation order, same
// settings). The two worlds are stepped in turn, ten steps of one then ten of the other, so
// drift in the machine's speed hits both alike. The Time column is the engine's time per step. Counters:
// raw_us and engine_us per step, ratio = engine / raw, and max_diff, the largest distance between a body in
// one world and its twin in the other (0 when the two simulations are bit-identical).
//
// Cases:
//   Awake    sleeping off: the pile keeps being solved every step.
//   Asleep   sleeping on, boxes dropped in a grid (ten rows, columns 1.25 apart) that land on
//            one another in stacks: both worlds are stepped until every box sleeps (raw_sleep_s
//            and engine_sleep_s: simulated seconds it took, 60 = never), then the resting piles
//            are timed. What is left is the cost of a world at rest.
//   SleepPyramid  sleeping on, the pyramid: how long each world takes to fall asleep (a tall
//            pyramid settles slowly in Box2D itself), then its cost at rest.
//   Stay     sleeping off, and every box has a listener for contacts that go on: the engine's
//            OnCollisionStay2D on a behaviour of each box; for raw Box2D a walk of the touching
//            contacts after the step that reads each manifold and calls both bodies' handler,
//            as a game on raw Box2D would.
//   Pushed   sleeping off, and every box has a behaviour that pushes it sideways in FixedUpdate
//            (a game's updating behaviours); raw Box2D applies the same force to each body in a
//            loop before the step.
//
// BM_Scale runs the awake pyramid, the resting grid and the pushed pyramid at 100, 1,000, 5,000
// and 20,000 boxes (the pushed one at 1,000), to show how the cost grows. The blocks of steps are
// functions of their own (RawBlock, EngineBlock), so that tools/callgrind-physics.sh can count
// each world's instructions per step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Time.hpp"

namespace {
constexpr float kDt = 0.02f;
constexpr float kFriction = 0.4f;
constexpr float kMaxSettleSeconds = 60;
constexpr int kBlock = 10;  // steps of one world in a row

enum class Case { Awake, Asleep, Stay, SleepPyramid, Pushed };
constexpr float kPush = 0.5f;  // newtons sideways, the pushed case

/// A pyramid of N boxes: full rows from the bottom, the top row partial, dropped from a quarter
/// unit above the ground as in Box2D's own pyramid test.
struct Pile {
    std::vector<b2Vec2> boxes;
    float groundHalfWidth = 0;
};

Pile MakePile(int n) {
    Pile p;
    int base = 1;
    while (base * (base + 1) / 2 < n) ++base;
    for (int row = 0; row < base && static_cast<int>(p.boxes.size()) < n; ++row)
        for (int i = 0; i < base - row && static_cast<int>(p.boxes.size()) < n; ++i)
            p.boxes.push_back({(i - (base - row) * 0.5f) * 1.125f, 1.25f + row * 1.0f});
    p.groundHalfWidth = base * 0.6f + 5;
    return p;
}

/// N boxes in a grid of ten rows, a quarter unit apart each way, the bottom row on the ground:
/// each column drops into a stack of ten.
Pile MakeGrid(int n) {
    Pile p;
    constexpr int kRows = 10;
    const int columns = (n + kRows - 1) / kRows;
    for (int row = 0; row < kRows; ++row)
        for (int i = 0; i < columns && static_cast<int>(p.boxes.size()) < n; ++i)
            p.boxes.push_back({(i - columns * 0.5f) * 1.25f, 1.0f + row * 1.25f});
    p.groundHalfWidth = columns * 0.625f + 5;
    return p;
}

bool Sleeps(Case c) {
    return c == Case::Asleep || c == Case::SleepPyramid;
}

/// The outline the engine gives a box collider, in the same order.
b2PolygonShape BoxShape(float hx, float hy) {
    b2Vec2 v[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2PolygonShape s;
    s.Set(v, 4);
    return s;
}

// ---- Raw Box2D ----

struct RawWorld {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    std::vector<int> stays;  // per box, the raw twin of the engine's listener
    bool listen = false;

    bool push = false;

    RawWorld(const Pile& pile, Case c) : listen(c == Case::Stay), push(c == Case::Pushed) {
        world.SetAllowSleeping(Sleeps(c));
        b2BodyDef none;
        world.CreateBody(&none);  // the engine keeps one empty static body for joints
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        b2PolygonShape gs = BoxShape(pile.groundHalfWidth, 0.5f);
        b2FixtureDef gf;
        gf.shape = &gs;
        gf.friction = kFriction;
        ground->CreateFixture(&gf);
        b2PolygonShape box = BoxShape(0.5f, 0.5f);
        for (b2Vec2 at : pile.boxes) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = at;
            b2Body* b = world.CreateBody(&bd);
            b2FixtureDef f;
            f.shape = &box;
            f.density = 1;
            f.friction = kFriction;
            b->CreateFixture(&f);
            b->GetUserData().pointer = bodies.size() + 1;
            bodies.push_back(b);
        }
        stays.assign(bodies.size(), 0);
    }
    void OnStay(b2Body* b, const b2WorldManifold& m, int points) {
        if (uintptr_t id = b->GetUserData().pointer) stays[id - 1] += points > 0 && m.normal.y >= -2;
    }
    void Step() {
        if (push)
            for (b2Body* b : bodies) b->ApplyForceToCenter({kPush, 0}, true);
        world.Step(kDt, 8, 3);
        if (!listen) return;
        for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
            if (!k->IsTouching() || !k->IsEnabled()) continue;
            b2WorldManifold m;
            k->GetWorldManifold(&m);
            int points = k->GetManifold()->pointCount;
            OnStay(k->GetFixtureA()->GetBody(), m, points);
            OnStay(k->GetFixtureB()->GetBody(), m, points);
        }
    }
    bool AllAsleep() const {
        for (b2Body* b : bodies)
            if (b->IsAwake()) return false;
        return true;
    }
};

// ---- The engine ----

/// Counts the contacts that go on, as a game behaviour on every box would.
class StayCounter final : public engine::Behaviour {
public:
    void OnCollisionStay2D(const engine::Collision2D& c) override {
        stays += !c.contacts.empty() && c.contacts.front().normal.y >= -2;
    }
    int stays = 0;
};

/// Pushes its box sideways every fixed step.
class Pusher final : public engine::Behaviour {
public:
    void Awake() override { _body = GetComponent<engine::Rigidbody2D>(); }
    void FixedUpdate() override { _body->AddForce({kPush, 0}); }

private:
    engine::Rigidbody2D* _body = nullptr;
};

struct EngineWorld {
    std::unique_ptr<engine::Engine> eng;
    std::vector<engine::Rigidbody2D*> bodies;

    EngineWorld(const Pile& pile, Case c) {
        engine::Log::SetEcho(false);
        eng = std::make_unique<engine::Engine>();
        engine::AddPhysicsModule(*eng);
        engine::Registry& reg = engine::Registry::Instance();
        engine::RegisterPhysicsTypes(reg);
        if (!reg.Find("StayCounter")) reg.Register<StayCounter>("StayCounter");
        if (!reg.Find("Pusher")) reg.Register<Pusher>("Pusher");
        const bool sleep = Sleeps(c);
        const bool listen = c == Case::Stay;
        engine::Json objects = engine::Json::array();
        objects.push_back(
            {{"name", "Ground"},
             {"components",
              {{{"type", "BoxCollider2D"}, {"fields", {{"size", {pile.groundHalfWidth * 2, 1}}}}}}}});
        for (b2Vec2 at : pile.boxes) {
            engine::Json comps = engine::Json::array();
            comps.push_back({{"type", "Rigidbody2D"},
                             {"fields", {{"canSleep", sleep}, {"mass", 1}, {"angularDrag", 0}}}});
            comps.push_back({{"type", "BoxCollider2D"}});
            if (listen) comps.push_back({{"type", "StayCounter"}});
            if (c == Case::Pushed) comps.push_back({{"type", "Pusher"}});
            objects.push_back({{"name", "B"}, {"position", {at.x, at.y}}, {"components", comps}});
        }
        auto r =
            engine::SceneLoader::BuildScene(engine::Json{{"name", "bench"}, {"objects", objects}}, "bench");
        if (!r.ok()) std::abort();
        for (engine::GameObject* go : r.roots)
            if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) bodies.push_back(rb);
        engine::Time::fixedDeltaTime = kDt;
    }
    /// One frame that runs exactly one fixed step: sync, Box2D step, write back, callbacks.
    void Step() { eng->Frame(kDt); }
    bool AllAsleep() const {
        for (auto* b : bodies)
            if (b->IsAwake()) return false;
        return true;
    }
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

/// Steps both until all their boxes sleep; simulated seconds each took (the cap when never).
template <class W>
double SettleSeconds(W& w) {
    int steps = 0;
    const int cap = static_cast<int>(kMaxSettleSeconds / kDt);
    while (steps < cap && !w.AllAsleep()) {
        w.Step();
        ++steps;
    }
    return steps * kDt;
}

// The measured blocks, kept out of line so that a profiler can count each world's share.
[[gnu::noinline]] void RawBlock(RawWorld& raw) {
    for (int i = 0; i < kBlock; ++i) raw.Step();
}
[[gnu::noinline]] void EngineBlock(EngineWorld& eng) {
    for (int i = 0; i < kBlock; ++i) eng.Step();
}

void RunCase(benchmark::State& state, Case c) {
    const int n = static_cast<int>(state.range(0));
    Pile pile = c == Case::Asleep ? MakeGrid(n) : MakePile(n);
    state.counters["steps"] = 0;
    RawWorld raw(pile, c);
    EngineWorld eng(pile, c);
    if (Sleeps(c)) {
        state.counters["raw_sleep_s"] = SettleSeconds(raw);
        state.counters["engine_sleep_s"] = SettleSeconds(eng);
    } else {
        for (int i = 0; i < 60; ++i) {  // settle into contact
            raw.Step();
            eng.Step();
        }
    }
    // Blocks of steps, raw then engine: short enough to pair against drift, long enough that
    // neither world runs every step in the caches the other just left cold.
    double rawSeconds = 0, engineSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        RawBlock(raw);
        auto t1 = std::chrono::steady_clock::now();
        EngineBlock(eng);
        auto t2 = std::chrono::steady_clock::now();
        rawSeconds += Seconds(t0, t1);
        engineSeconds += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2) / kBlock);  // the Time column: engine, per step
    }
    const double steps = static_cast<double>(state.iterations()) * kBlock;
    float maxDiff = 0;
    for (size_t i = 0; i < raw.bodies.size() && i < eng.bodies.size(); ++i) {
        b2Vec2 r = raw.bodies[i]->GetPosition();
        engine::Vector2 e = eng.bodies[i]->position();
        maxDiff = std::max(maxDiff, std::hypot(r.x - e.x, r.y - e.y));
    }
    state.counters["bodies"] = n;
    state.counters["steps"] = steps;
    state.counters["raw_us"] = rawSeconds / steps * 1e6;
    state.counters["engine_us"] = engineSeconds / steps * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    state.counters["max_diff"] = maxDiff;
}

void BM_Awake(benchmark::State& state) {
    RunCase(state, Case::Awake);
}
void BM_Asleep(benchmark::State& state) {
    RunCase(state, Case::Asleep);
}
void BM_Stay(benchmark::State& state) {
    RunCase(state, Case::Stay);
}
void BM_SleepPyramid(benchmark::State& state) {
    RunCase(state, Case::SleepPyramid);
}

// Blocks per N are set below so that each case takes about the same time.
void Sizes(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Awake)->Apply(Sizes)->Arg(100)->Iterations(300);
BENCHMARK(BM_Awake)->Apply(Sizes)->Arg(300)->Iterations(100);
BENCHMARK(BM_Awake)->Apply(Sizes)->Arg(1000)->Iterations(30);
BENCHMARK(BM_Awake)->Apply(Sizes)->Arg(3000)->Iterations(10);
BENCHMARK(BM_Asleep)->Apply(Sizes)->Arg(100)->Iterations(2000);
BENCHMARK(BM_Asleep)->Apply(Sizes)->Arg(300)->Iterations(1000);
BENCHMARK(BM_Asleep)->Apply(Sizes)->Arg(1000)->Iterations(1000);
BENCHMARK(BM_Asleep)->Apply(Sizes)->Arg(3000)->Iterations(300);
BENCHMARK(BM_Stay)->Apply(Sizes)->Arg(100)->Iterations(300);
BENCHMARK(BM_Stay)->Apply(Sizes)->Arg(300)->Iterations(100);
BENCHMARK(BM_Stay)->Apply(Sizes)->Arg(1000)->Iterations(30);
BENCHMARK(BM_Stay)->Apply(Sizes)->Arg(3000)->Iterations(10);
BENCHMARK(BM_SleepPyramid)->Apply(Sizes)->Arg(1000)->Iterations(30);

// ---- How the cost grows ----

void BM_Scale(benchmark::State& state, Case c) {
    RunCase(state, c);
}
// About the same simulated time at each size: a few blocks at the largest.
void Scaled(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_Scale, Awake, Case::Awake)->Apply(Scaled)->Arg(100)->Iterations(300);
BENCHMARK_CAPTURE(BM_Scale, Awake, Case::Awake)->Apply(Scaled)->Arg(1000)->Iterations(30);
BENCHMARK_CAPTURE(BM_Scale, Awake, Case::Awake)->Apply(Scaled)->Arg(5000)->Iterations(6);
BENCHMARK_CAPTURE(BM_Scale, Awake, Case::Awake)->Apply(Scaled)->Arg(20000)->Iterations(2);
BENCHMARK_CAPTURE(BM_Scale, Resting, Case::Asleep)->Apply(Scaled)->Arg(100)->Iterations(2000);
BENCHMARK_CAPTURE(BM_Scale, Resting, Case::Asleep)->Apply(Scaled)->Arg(1000)->Iterations(1000);
BENCHMARK_CAPTURE(BM_Scale, Resting, Case::Asleep)->Apply(Scaled)->Arg(5000)->Iterations(200);
BENCHMARK_CAPTURE(BM_Scale, Resting, Case::Asleep)->Apply(Scaled)->Arg(20000)->Iterations(50);
BENCHMARK_CAPTURE(BM_Scale, Pushed, Case::Pushed)->Apply(Scaled)->Arg(1000)->Iterations(30);
}  // namespace

BENCHMARK_MAIN();
