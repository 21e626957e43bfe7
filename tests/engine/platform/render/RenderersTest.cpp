/*
 * Loads small scenes or builds objects in code, then checks what the engine's visible components
 * compute and what they put into the frame's draw list. Nothing is rasterised here: the helper in
 * the fixture collects the draw commands, and the tests compare their rectangles, flags and counts
 * with hand-worked numbers. The reference screen is 1920 x 1080 with its centre at (960, 540) and
 * y pointing down, while world y points up. Scenes without a camera are drawn at 100 pixels per
 * unit. Tests that depend on time step the engine frame by frame, so their results follow from the
 * frame count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/World.hpp"
#include "engine/Camera.hpp"
#include "engine/DrawList.hpp"
#include "engine/GameObject.hpp"
#include "engine/Graphics.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Random.hpp"
#include "engine/Screenshot.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/WaterSurface.hpp"
#include "tests/engine/platform/render/RenderFixture.hpp"

using namespace engine;
using namespace starlock_test;

class RenderersTest : public PlatformFixture {
protected:
    // Collects a fresh frame on each call, so a change made to a component between two calls shows
    // up in the second.
    std::vector<DrawCommand> WorldCommands() {
        DrawList list;
        Graphics::CollectFrame(list);
        std::vector<DrawCommand> out;
        // Commands on other layers, and those with the lowest possible order, are left out, so
        // that tests can count the commands of their own objects exactly.
        for (const DrawCommand& c : list.commands())
            if (c.layer == 0 && c.order != std::numeric_limits<int>::min()) out.push_back(c);
        return out;
    }
};

TEST_F(RenderersTest, CameraMapsWorldToReferencePixelsAndBack) {
    Load(R"({"name": "C", "objects": [
      {"name": "Other", "position": [50, 0], "components": [{"type": "Camera"}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [2, 1, -10],
       "components": [{"type": "Camera", "fields": {"orthographicSize": 2.7}}]}]})");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->name(), "Main Camera");  // the tag wins over hierarchy order
    // 2.7 half-height: 200 pixels per unit.
    Vector3 s = cam->WorldToScreenPoint({3, 2, 0});
    // The point is one unit right of and one unit above the camera at (2, 1). At 540 / 2.7 = 200
    // pixels per unit that is +200 in x and -200 in y, since screen y grows downwards.
    EXPECT_FLOAT_EQ(s.x, 960 + 200);
    EXPECT_FLOAT_EQ(s.y, 540 - 200);
    // The bottom left corner of the screen is 960 / 200 = 4.8 units left of the camera and 2.7
    // below it.
    Vector3 w = cam->ScreenToWorldPoint({0, 1080, 0});
    EXPECT_NEAR(w.x, 2 - 4.8f, 1e-4f);
    EXPECT_NEAR(w.y, 1 - 2.7f, 1e-4f);
    EXPECT_NEAR(cam->leftEdge(), 2 - 4.8f, 1e-4f);
    EXPECT_NEAR(cam->rightEdge(), 2 + 4.8f, 1e-4f);
    // A disabled camera is passed over even if it carries the tag, so the untagged one takes its
    // place.
    GameObject::Find("Main Camera")->GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::main()->name(), "Other");
}

TEST_F(RenderersTest, SpriteBoundsFollowPivotScaleAndRotation) {
    Load(R"({"name": "B", "objects": [
      {"name": "Star", "position": [1, 2], "rotation": 90, "scale": [2, 1],
       "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/star.png"}}]},
      {"name": "Ground", "position": [0, -3],
       "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/ground_tile.png", "tiled": true, "size": [5, 1]}}]}]})");
    auto* star = GameObject::Find("Star")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(star->sprite);
    EXPECT_FLOAT_EQ(star->sprite->worldSize().x, 0.8f);
    Bounds2D b = star->bounds();  // 1.6 x 0.8 turned a quarter: 0.8 wide, 1.6 tall
    // The box stays centred on the star's position (1, 2): 1 ± 0.4 across and 2 ± 0.8 up.
    EXPECT_NEAR(b.min.x, 0.6f, 1e-4f);
    EXPECT_NEAR(b.max.x, 1.4f, 1e-4f);
    EXPECT_NEAR(b.min.y, 1.2f, 1e-4f);
    EXPECT_NEAR(b.max.y, 2.8f, 1e-4f);
    EXPECT_TRUE(star->isVisible());
    auto* ground = GameObject::Find("Ground")->GetComponent<SpriteRenderer>();
    EXPECT_NEAR(ground->bounds().size().x, 5, 1e-4f);
    // Five whole tiles of the 1-unit ground picture.
    int tiles = 0;
    // The tiles are recognised by their texture, because the star's command is in the same list.
    // Each tile is one unit, so 100 pixels wide.
    for (const DrawCommand& c : WorldCommands())
        if (c.texture == ground->sprite->texture) {
            ++tiles;
            EXPECT_NEAR(c.dst.w, 100, 1e-3f);
        }
    EXPECT_EQ(tiles, 5);
    GameObject::Find("Ground")->transform()->SetPosition({100, 0, 0});
    EXPECT_FALSE(ground->isVisible());
}

TEST_F(RenderersTest, SharedMaterialOffsetScrollsEveryRenderer) {
    Load(R"({"name": "M", "objects": [
      {"name": "A", "position": [-2, 0], "components": [{"type": "SpriteRenderer",
         "fields": {"sprite": "sprites/ground_tile.png", "material": "materials/clouds"}}]},
      {"name": "B", "position": [2, 0], "components": [{"type": "SpriteRenderer",
         "fields": {"sprite": "sprites/ground_tile.png", "material": "materials/clouds"}}]},
      {"name": "C", "position": [0, 3], "components": [{"type": "SpriteRenderer",
         "fields": {"sprite": "sprites/ground_tile.png"}}]}]})");
    auto* a = GameObject::Find("A")->GetComponent<SpriteRenderer>();
    auto* b = GameObject::Find("B")->GetComponent<SpriteRenderer>();
    auto* c = GameObject::Find("C")->GetComponent<SpriteRenderer>();
    // Renderers that name the same material hold one shared object, so the write through A below
    // must also move B. C names none and must stay unaffected.
    EXPECT_EQ(a->material(), b->material());
    EXPECT_NE(c->material(), a->material());  // its own
    a->material()->mainTextureOffset = {0.25f, 0};
    // Each shared renderer now draws two pieces: texture 0.25..1 then 0..0.25.
    int pieces = 0;
    for (const DrawCommand& cmd : WorldCommands()) {
        // A one-unit tile at y = 0 has its top edge at 540 - 50 = 490. C sits three units higher,
        // at 190, and is skipped.
        if (std::fabs(cmd.dst.y - (540 - 50)) > 1) continue;  // the row of A and B
        ++pieces;
        // An offset of 0.25 on a 100-pixel texture starts the first piece at pixel 25 and leaves
        // it 75 wide; the wrapped piece starts at 0 and is 25 wide.
        if (cmd.src.x > 0) {
            EXPECT_NEAR(cmd.src.x, 25, 1e-3f);
            EXPECT_NEAR(cmd.dst.w, 75, 1e-3f);
        } else {
            EXPECT_NEAR(cmd.src.w, 25, 1e-3f);
        }
    }
    EXPECT_EQ(pieces, 4);
}

TEST_F(RenderersTest, FlipAndNegativeScaleMirror) {
    struct Case {
        bool flipX;
        float scaleX;
        bool mirrored;
    };
    // A flip and a negative scale cancel each other, so the sprite is mirrored when exactly one of
    // them is set.
    const Case cases[] = {{false, 1, false}, {true, 1, true}, {false, -1, true}, {true, -1, false}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("S");
        go->transform()->SetLocalScale({c.scaleX, 1, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Asset<Sprite>::Load("sprites/star.png");
        sr->flipX = c.flipX;
        auto cmds = WorldCommands();
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].flipX, c.mirrored);
        // The width stays positive for a scale of -1; the mirroring is carried by the flag alone.
        EXPECT_NEAR(cmds[0].dst.w, 80, 1e-3f);
        Destroy(go);
        // The frame after Destroy lets the sprite go before the next case, which expects exactly
        // one command.
        eng->Frame(0.016f);
    }
}

TEST_F(RenderersTest, LineRendererDrawsSegmentsAtWorldWidth) {
    GameObject* go = GameObject::Create("Rope");
    go->transform()->SetPosition({1, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->width = 0.2f;
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {1, 1, 0});
    auto cmds = WorldCommands();
    // Three points make two segments. The width is 0.2 * 100 = 20 pixels, and the last point at y
    // = 1 lands at 540 - 100 = 440.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Line);
    EXPECT_FLOAT_EQ(cmds[0].width, 20);
    EXPECT_FLOAT_EQ(cmds[1].b.y, 440);
    line->useWorldSpace = false;  // now relative to the object at x = 1
    EXPECT_FLOAT_EQ(WorldCommands()[0].a.x, 1060);
    // The bounds include half the line's width: the highest point is at 1, plus 0.1.
    EXPECT_NEAR(line->bounds().max.y, 1.1f, 1e-4f);
}

TEST_F(RenderersTest, ParticlesPlayOnAwakeAndFinish) {
    Load(R"({"name": "P", "objects": [
      {"name": "Puff", "components": [{"type": "ParticleSystem", "fields": {
         "duration": 0.5, "emissionRate": 20, "burstCount": 5, "startLifetime": 0.5, "gravityModifier": 1}}]},
      {"name": "Idle", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]})");
    auto* puff = GameObject::Find("Puff")->GetComponent<ParticleSystem>();
    auto* idle = GameObject::Find("Idle")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(puff->isPlaying());
    EXPECT_FALSE(idle->isPlaying());
    // The burst is already there after loading, before any frame has run.
    EXPECT_EQ(puff->particleCount(), 5);
    eng->RunFrames(15, 1.0f / 30);  // 0.5 s: emission is over
    EXPECT_FALSE(puff->isEmitting());
    EXPECT_TRUE(puff->isPlaying());  // the last particles still fly
    EXPECT_GT(puff->particleCount(), 0);
    // The last particles were born by 0.5 s and live 0.5 s; 16 frames of 1/30 s are about 0.53 s,
    // just enough to outlast them.
    eng->RunFrames(16, 1.0f / 30);
    EXPECT_FALSE(puff->isPlaying());
    idle->Play();
    EXPECT_TRUE(idle->isPlaying());
    // Stopping with true ends the system at once, without waiting for particles to run out.
    idle->Stop(true);
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(RenderersTest, ParticlesRepeatWithTheSameSeed) {
    auto run = [&] {
        // Seeding at the start of each run gives both the same random sequence; without it the
        // second run would continue where the first stopped.
        Random::InitState(7);
        GameObject* go = GameObject::Create("Sparks");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = 4;
        ps->Play();
        ps->Emit(20);
        eng->RunFrames(10);
        Bounds2D b = ps->bounds();
        Destroy(go);
        eng->Frame(0.016f);
        return b;
    };
    Bounds2D first = run(), second = run();
    EXPECT_EQ(first.min, second.min);
    EXPECT_EQ(first.max, second.max);
    // Guards against a hollow pass: two empty bounds would also be equal.
    EXPECT_GT(first.size().x, 0.5f);
}

TEST_F(RenderersTest, WaterSurfaceMovesWithTime) {
    GameObject* go = GameObject::Create("Water");
    auto* water = go->AddComponent<WaterSurface>();
    float before = water->SurfaceOffset(0.3f);
    eng->RunFrames(20);
    EXPECT_NE(water->SurfaceOffset(0.3f), before);
    // The small allowance covers float rounding at the crest of a wave.
    EXPECT_LE(std::fabs(water->SurfaceOffset(0.3f)), water->waveHeight + 1e-6f);
    EXPECT_FALSE(WorldCommands().empty());
    EXPECT_NEAR(water->bounds().size().x, 4, 1e-4f);
}

TEST_F(RenderersTest, HugeEmissionRateFillsUpToTheLimit) {
    // A rate whose emissions due in one frame do not fit an int still emits up to maxParticles.
    GameObject* go = GameObject::Create("Fountain");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->burstCount = 0;
    ps->maxParticles = 50;
    // 1e12 per second over a 0.02 s frame is 2e10 particles due, while a 32-bit int ends near
    // 2.1e9.
    ps->emissionRate = 1e12f;
    ps->Play();
    eng->Frame(0.02f);
    EXPECT_EQ(ps->particleCount(), 50);
    // A second frame with the system already full must neither exceed the limit nor lose
    // particles.
    eng->Frame(0.02f);
    EXPECT_EQ(ps->particleCount(), 50);
}
