// Headless drawing cost: a frame with 300 sprites and a full-screen HUD, played back with SDL's
// software renderer onto a memory surface. This is the floor a machine without a GPU gives us.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Asset.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Registry.hpp"
#include "engine/RenderModule.hpp"
#include "engine/SoftwareCanvas.hpp"
#include "engine/SpriteRenderer.hpp"

using namespace engine;

namespace {

// Builds a fixed scene of 300 sprites in a running engine, registers a function that adds HUD
// commands to a draw list, and times whole frames at two canvas sizes. Each timed pass steps the
// engine, collects the draw commands into one list and plays that list onto a software canvas.
// Building the scene stays outside the timed loop.
const char* const kSprites[] = {"sprites/star.png",          "sprites/coin.png",
                                "sprites/ground_tile.png",   "sprites/platform.png",
                                "sprites/player_idle_0.png", "sprites/heart_full.png",
                                "sprites/cloud.png",         "sprites/door_closed.png"};

// What the in-level HUD draws: a top bar, hearts, star and coin counters, the timer, the pause
// button and the on-screen joystick.
void Hud(DrawList& out) {
    auto texture = [&](const char* path, Rect dst, int order) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Texture;
        c.layer = 100;
        c.order = order;
        // Runs on every HUD draw, so the asset lookup by path is part of the measured frame time.
        c.texture = Assets::Load<Sprite>(path)->texture;
        c.dst = dst;
        out.Add(c);
    };
    auto text = [&](const std::string& s, Rect dst, int size) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.layer = 100;
        c.order = 5;
        c.text = s;
        c.fontSize = size;
        c.dst = dst;
        c.align = TextAlign::MiddleLeft;
        out.Add(c);
    };
    DrawCommand bar;
    bar.kind = DrawCommand::Kind::Rect;
    bar.layer = 100;
    // These rectangles stay the same at both benchmark sizes; they don't depend on the canvas.
    bar.dst = {0, 0, 1920, 140};
    bar.color = {0, 0, 0, 0.45f};
    out.Add(bar);
    // Hearts start at x = 40, 130 and 220, leaving 10 units between neighbours.
    for (int i = 0; i < 3; ++i) texture("sprites/heart_full.png", {40.0f + i * 90, 30, 80, 80}, 1);
    texture("sprites/star.png", {400, 30, 80, 80}, 1);
    text("3 / 5", {500, 30, 200, 80}, 56);
    texture("sprites/coin.png", {760, 30, 80, 80}, 1);
    text("1250", {860, 30, 200, 80}, 56);
    text("02:47", {1500, 30, 240, 80}, 64);
    texture("sprites/icon_pause.png", {1790, 25, 100, 100}, 1);
    texture("sprites/ui_joystick_base.png", {80, 760, 260, 260}, 1);
    // Shares its centre, (210, 890), with the joystick base and has order 2 against the base's 1.
    texture("sprites/ui_joystick_knob.png", {160, 840, 100, 100}, 2);
    texture("sprites/ui_button_round.png", {1620, 800, 200, 200}, 1);
}

void BM_HeadlessFrame300Sprites(benchmark::State& state) {
    Log::SetEcho(false);
    // Must come before the first sprite load, since the paths are relative to this root.
    Assets::SetRoot(STARLOCK_ASSET_DIR);
    RegisterRenderTypes(Registry::Instance());
    {
        EngineConfig config;
        Engine eng(config);
        AddRenderModule(eng);
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        for (int i = 0; i < 300; ++i) {
            GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
            // Fifteen rows of twenty: x runs from -9 to 9.05 and y from -5 to 4.8.
            go->transform()->SetPosition({-9.0f + (i % 20) * 0.95f, -5.0f + (i / 20) * 0.7f, 0});
            // Every tenth sprite gets an angle: i = 10 gives 370 % 360 = 10 degrees, i = 290 gives
            // 290. The others stay at 0.
            go->transform()->SetLocalEulerAngles({0, 0, i % 10 == 0 ? float((i * 37) % 360) : 0.0f});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Asset<Sprite>::Load(kSprites[i % 8]);
            sr->sortingOrder = i % 5;
        }
        // Keep the id; it is needed to take the source out again after the loop.
        int hud = Graphics::AddDrawSource(Hud);
        SoftwareCanvas canvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        DrawList frame;
        for (auto _ : state) {
            eng.Frame(1.0f / 60);
            Graphics::CollectFrame(frame);
            canvas.Draw(frame);
            benchmark::DoNotOptimize(frame.commands().data());
        }
        state.counters["commands"] = static_cast<double>(frame.commands().size());
        // The function is entered anew for each size, so the source is removed to keep HUDs from
        // piling up across runs.
        Graphics::RemoveDrawSource(hud);
    }
}
// Each pair is width then height, read through range(0) and range(1).
BENCHMARK(BM_HeadlessFrame300Sprites)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
