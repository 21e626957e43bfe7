/*
 * Fills a DrawList with the scene and an optional debug layer, and sets up the asset loaders and
 * component types that drawing relies on. A RenderModule hooks DrawWorld and DrawDebug into
 * Graphics as draw sources for as long as it lives. Both take only the list as an argument and
 * find the world, camera, physics and module through their current instances. DrawWorld puts down
 * a background and then the sorted renderers; DrawDebug adds physics shapes, object names and a
 * timing readout on layer 200.
 */
#include "engine/RenderModule.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/World.hpp"
#include "engine/Asset.hpp"
#include "engine/Camera.hpp"
#include "engine/Graphics.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/ParallaxScroller.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Registry.hpp"
#include "engine/SpriteLaser.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/WaterSurface.hpp"
#include "physics/PhysicsModule.hpp"
#include "platform/render/AssetLoaders.hpp"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor, so it is null while no module exists.
RenderModule* g_current = nullptr;

void DrawWorld(DrawList& out) {
    World* world = World::Current();
    if (!world) return;
    // Interpolated bodies are drawn between their last two steps; their physics pose comes back
    // before anything but drawing runs.
    PhysicsModule* physics = PhysicsModule::Current();
    if (physics) physics->ApplyDrawnPoses();
    // Runs when DrawWorld returns, after the last Draw call, so the z values read for sorting and
    // the drawing itself both see the drawn poses.
    struct Restore {
        PhysicsModule* physics;
        ~Restore() {
            if (physics) physics->RestorePhysicsPoses();
        }
    } restore{physics};
    Camera* camera = Camera::main();
    CameraView view = camera ? camera->view() : CameraView{};
    DrawCommand background;
    background.kind = DrawCommand::Kind::Rect;
    background.layer = 0;
    // Sprites share layer 0, so the lowest possible order keeps the background behind them.
    background.order = std::numeric_limits<int>::min();
    background.dst = {0, 0, float(DrawList::kReferenceWidth), float(DrawList::kReferenceHeight)};
    // With no camera, the colour comes from a default-constructed one. Alpha is then forced to 1
    // so the fill is opaque whatever colour was set.
    background.color = camera ? camera->backgroundColor : Camera().backgroundColor;
    background.color.a = 1;
    out.Add(background);

    struct Item {
        Renderer* r;
        float z;
    };
    // Each z is read once here, so the comparisons need not ask the transform again.
    std::vector<Item> items;
    for (Renderer* r : world->FindObjectsOfType<Renderer>())
        if (r->enabled()) items.push_back({r, r->transform()->position().z});
    // Equal orders: farther (larger z) first, then hierarchy order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // For example, (order 0, z 1), (order 1, z 9), (order 0, z 5) draws as z 5, z 1, z 9:
        // order decides first and z only breaks ties.
        if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
        return a.z > b.z;
    });
    for (const Item& i : items) i.r->Draw(out, view, i.r->sortingOrder);
}

void DrawDebug(DrawList& out) {
    RenderModule* m = RenderModule::Current();
    if (!m || !m->debugView) return;
    CameraView view = Camera::MainView();
    float ppu = view.pixelsPerUnit();
    // One command serves all the outlines: segment() changes only the two ends, and the colour is
    // set once per shape.
    DrawCommand line;
    line.kind = DrawCommand::Kind::Line;
    line.layer = 200;
    line.width = 2;
    auto segment = [&](Vector2 a, Vector2 b) {
        line.a = view.WorldToScreen(a);
        line.b = view.WorldToScreen(b);
        out.Add(line);
    };
    Physics2D::DebugDraw([&](const DebugShape& s) {
        line.color = s.color;
        switch (s.kind) {
            case DebugShape::Kind::Polygon:
                // The modulo closes the outline: four points give 0-1, 1-2, 2-3 and 3-0. An empty
                // list draws nothing.
                for (size_t i = 0; i < s.points.size(); ++i)
                    segment(s.points[i], s.points[(i + 1) % s.points.size()]);
                break;
            case DebugShape::Kind::Segment:
                if (s.points.size() >= 2) segment(s.points[0], s.points[1]);
                break;
            case DebugShape::Kind::Circle:
                if (!s.points.empty()) {
                    constexpr int kSides = 24;
                    Vector2 c = s.points[0];
                    for (int i = 0; i < kSides; ++i) {
                        // Each side spans 360 / 24 = 15 degrees, so side 0 runs from 0 to 15 and
                        // the last one ends back at 360.
                        float a0 = 2 * Mathf::PI * i / kSides, a1 = 2 * Mathf::PI * (i + 1) / kSides;
                        segment(c + Vector2{std::cos(a0), std::sin(a0)} * s.radius,
                                c + Vector2{std::cos(a1), std::sin(a1)} * s.radius);
                    }
                    segment(c, c + Vector2{s.radius, 0});  // shows the turn
                }
                break;
            case DebugShape::Kind::Point:
                if (!s.points.empty()) {
                    DrawCommand dot;
                    dot.kind = DrawCommand::Kind::Rect;
                    dot.layer = 200;
                    dot.color = s.color;
                    Vector2 p = view.WorldToScreen(s.points[0]);
                    // Offset by half its size, so the 8 by 8 square is centred on the point.
                    dot.dst = {p.x - 4, p.y - 4, 8, 8};
                    out.Add(dot);
                }
                break;
        }
    });
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.layer = 200;
    // Orders within layer 200 stack the text: names at 1, the readout's panel at 2 and its text at
    // 3, so names never cover the readout.
    label.order = 1;
    label.fontSize = 16;
    label.align = TextAlign::UpperCenter;
    label.color = {1, 1, 0.6f, 0.9f};
    Vector2 half = view.halfExtents();
    if (World* w = World::Current()) {
        w->ForEachObject(
            [&](GameObject* go) {
                Vector2 p = go->transform()->position();
                // Skips objects whose position is outside the view. With the view at x 2 and a
                // half width of 8, names show from -6 to 10, both edges included.
                if (std::fabs(p.x - view.position.x) > half.x || std::fabs(p.y - view.position.y) > half.y)
                    return;
                Vector2 s = view.WorldToScreen(p);
                label.text = go->name;
                // The 300 wide box starts 150 left of the object, so the centred name sits on its
                // x, 4 units down.
                label.dst = {s.x - 150, s.y + 4, 300, 20};
                out.Add(label);
            },
            false);
    }
    (void)ppu;
    // The interval between frames, and the work done in the last one: its update, physics and
    // drawing shares (the rest of the interval is waiting for the display).
    char readout[160];
    float ms = m->frameSeconds * 1000.0f;
    FrameWork work;
    if (Engine* e = Engine::Current()) work = e->previousWork();
    // A frame of 0.0167 s reads as 16.7 ms and 60 fps; a zero interval shows 0 fps instead of
    // dividing by zero. Longer text is cut to fit the buffer.
    std::snprintf(readout, sizeof readout,
                  "%.1f ms  %.0f fps   work %.2f ms: update %.2f  physics %.2f  draw %.2f", ms,
                  ms > 0 ? 1000.0f / ms : 0.0f, work.total() * 1000, work.update * 1000, work.physics * 1000,
                  work.render * 1000);
    DrawCommand panel;
    panel.kind = DrawCommand::Kind::Rect;
    panel.layer = 200;
    panel.order = 2;
    panel.dst = {8, 8, 900, 40};
    panel.color = {0, 0, 0, 0.6f};
    out.Add(panel);
    // The name label is reused, so every field that differs for the readout has to be set again.
    label.order = 3;
    label.text = readout;
    label.fontSize = 24;
    label.align = TextAlign::MiddleLeft;
    label.color = {0.6f, 1, 0.6f, 1};
    label.dst = {18, 8, 890, 40};
    out.Add(label);
}

}  // namespace

const char* RenderModule::kDefaultFont = "fonts/DejaVuSans.ttf";

// The two ids returned by Graphics are kept because the destructor needs them to unhook the
// sources. The module built last becomes the current one.
RenderModule::RenderModule() {
    InstallLoaders();
    render::SetReadImageEndsOnly(false);  // the runner says otherwise for headless runs
    _worldSource = Graphics::AddDrawSource(DrawWorld);
    _debugSource = Graphics::AddDrawSource(DrawDebug);
    g_current = this;
}

RenderModule::~RenderModule() {
    Graphics::RemoveDrawSource(_worldSource);
    Graphics::RemoveDrawSource(_debugSource);
    // A module built later may have taken over as current; it must stay so when this one goes.
    if (g_current == this) g_current = nullptr;
}

RenderModule* RenderModule::Current() {
    return g_current;
}

// Fills only the gaps: a loader set earlier is kept, which also makes repeated calls harmless.
void RenderModule::InstallLoaders() {
    if (!Assets::HasLoader<Sprite>()) Assets::SetLoader<Sprite>(render::LoadSprite);
    if (!Assets::HasLoader<Material>()) Assets::SetLoader<Material>(render::LoadMaterial);
    if (!Assets::HasLoader<Font>()) Assets::SetLoader<Font>(render::LoadFont);
}

void RegisterRenderTypes(Registry& registry) {
    // Also done here, so the loaders are in place even before a RenderModule is built.
    RenderModule::InstallLoaders();
    registry.RegisterBase<Renderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<SpriteLaser>();
    registry.Register<Camera>();
    registry.Register<ParticleSystem>();
    registry.Register<WaterSurface>();
    registry.Register<ParallaxScroller>();
}

RenderModule* AddRenderModule(Engine& engine) {
    // A second module would add both draw sources again and draw everything twice.
    if (auto* existing = engine.GetModule<RenderModule>()) return existing;
    return engine.AddModule<RenderModule>();
}

}  // namespace engine
