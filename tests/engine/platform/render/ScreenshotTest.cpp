#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/World.hpp"
#include "engine/Camera.hpp"
#include "engine/Graphics.hpp"
#include "engine/Platform.hpp"
#include "engine/Runner.hpp"
#include "engine/SafeFile.hpp"
#include "engine/Screenshot.hpp"
#include "engine/SpriteRenderer.hpp"
#include "support/SceneFixture.hpp"
#include "tests/engine/platform/render/RenderFixture.hpp"

using namespace engine;
using namespace starlock_test;

namespace {

// A blue sky, a red sprite left of centre (2x2 units), a green one on top of it at the
// centre with a higher sorting order, and a camera offset by one unit.
const char* kScene = R"({"name": "Fixture", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [1, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4, "backgroundColor": [0, 0, 1]}}]},
  {"name": "Red", "position": [-3, 0], "scale": [50, 50],
   "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/white.png", "color": [1, 0, 0], "sortingOrder": 1}}]},
  {"name": "Green", "position": [-2, 0], "scale": [50, 50],
   "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/white.png", "color": "#00FF00", "sortingOrder": 2}}]}
]})";

// A draw source for a text command, as the user interface adds them.
struct TextSource {
    int id;
    explicit TextSource(std::string text) {
        id = Graphics::AddDrawSource([text](DrawList& out) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Text;
            c.layer = 100;
            c.text = text;
            c.fontSize = 120;
            c.color = Color::white();
            c.dst = {1300, 800, 600, 200};
            c.align = TextAlign::MiddleCenter;
            out.Add(c);
        });
    }
    ~TextSource() { Graphics::RemoveDrawSource(id); }
};

int BrightPixels(const ScreenImage& img, Rect area) {
    int n = 0;
    for (int y = int(area.y); y < int(area.y + area.h); y += 2)
        for (int x = int(area.x); x < int(area.x + area.w); x += 2) {
            unsigned p = img.Pixel(x, y);
            n += R(p) > 200 && G(p) > 200 && B(p) > 200;
        }
    return n;
}

}  // namespace

class ScreenshotTest : public PlatformFixture {};

TEST_F(ScreenshotTest, FixtureSceneAtReferenceResolution) {
    Load(kScene);
    eng->RunFrames(3);
    TextSource text("Starlock");
    ScreenImage img = Screenshot::RenderFrame();
    ASSERT_EQ(img.width, 1920);
    ASSERT_EQ(img.height, 1080);
    // Camera at x = 1: world x -3 lands at 960 + (-4 * 100) = 560; the red square spans 460..660.
    EXPECT_EQ(img.Pixel(480, 540), 0xFF0000FFu);
    // The green square (x 560..760) is drawn over the red one by its higher sorting order.
    EXPECT_EQ(img.Pixel(620, 540), 0x00FF00FFu);
    EXPECT_EQ(img.Pixel(1800, 100), 0x0000FFFFu);              // sky
    EXPECT_GT(BrightPixels(img, {1300, 800, 600, 200}), 200);  // the text is there
    EXPECT_EQ(BrightPixels(img, {100, 800, 600, 200}), 0);
}

TEST_F(ScreenshotTest, OtherAspectRatiosAreLetterboxed) {
    Load(kScene);
    eng->RunFrames(1);
    // 4:3: the 16:9 picture fills the width, with 120-pixel black bars above and below.
    ScreenImage tall = Screenshot::RenderFrame(1280, 960);
    EXPECT_EQ(tall.Pixel(640, 60), 0x000000FFu);
    EXPECT_EQ(tall.Pixel(640, 900), 0x000000FFu);
    EXPECT_EQ(tall.Pixel(1200, 200), 0x0000FFFFu);
    EXPECT_EQ(tall.Pixel(int(480 * 2 / 3.0f), 480), 0xFF0000FFu);  // same place, scaled by 2/3
    // Ultra-wide: bars left and right.
    ScreenImage wide = Screenshot::RenderFrame(2560, 720);
    EXPECT_EQ(wide.Pixel(100, 360), 0x000000FFu);
    EXPECT_EQ(wide.Pixel(2500, 360), 0x000000FFu);
    EXPECT_EQ(wide.Pixel(1280, 100), 0x0000FFFFu);
}

TEST_F(ScreenshotTest, HeadlessFramesDoNotDraw) {
    int calls = 0;
    int id = Graphics::AddDrawSource([&](DrawList&) { ++calls; });
    Load(kScene);
    eng->RunFrames(30);
    EXPECT_EQ(calls, 0);
    Screenshot::RenderFrame(320, 180);
    EXPECT_EQ(calls, 1);
    Graphics::RemoveDrawSource(id);
}

TEST_F(ScreenshotTest, AfterHeadlessWritesThePng) {
    Load(kScene);
    eng->RunFrames(1);
    auto file = std::filesystem::temp_directory_path() / "starlock_render_test_shot.png";
    std::filesystem::remove(file);
    RunnerOptions options;
    options.headless = true;
    options.screenshotFile = file.string();
    EXPECT_TRUE(platform::AfterHeadless(*eng, options));
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    // It decodes back through the sprite loader as a full reference-size picture.
    auto shot = Assets::Load<Sprite>(file.string());
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->placeholder());
    EXPECT_EQ(shot->texture->width, 1920);
    EXPECT_EQ(shot->texture->height, 1080);
    std::filesystem::remove(file);
}

TEST_F(ScreenshotTest, TextureFills) {
    auto tex = Sprite::SolidTexture(8, 8, Color{1, 1, 0, 1});
    struct Case {
        int method;
        float fill;
        Vector2 inside, outside;
    };
    // The image covers 400..800 x 200..600 on the reference screen.
    const Case cases[] = {
        {0, 0.5f, {450, 400}, {750, 400}},   // horizontal keeps the left
        {1, 0.25f, {600, 580}, {600, 300}},  // vertical keeps the bottom
        {2, 0.25f, {700, 300}, {500, 500}},  // radial from the top, clockwise: the top-right quarter
        {2, 0.75f, {500, 500}, {500, 300}},  // three quarters: all but the top-left
    };
    for (const Case& c : cases) {
        DrawList list;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Texture;
        cmd.texture = tex;
        cmd.dst = {400, 200, 400, 400};
        cmd.fill = c.fill;
        cmd.fillMethod = c.method;
        list.Add(cmd);
        ScreenImage img = Screenshot::Render(list);
        SCOPED_TRACE("method " + std::to_string(c.method) + " fill " + std::to_string(c.fill));
        EXPECT_EQ(img.Pixel(int(c.inside.x), int(c.inside.y)), 0xFFFF00FFu);
        EXPECT_EQ(img.Pixel(int(c.outside.x), int(c.outside.y)), 0x000000FFu);
    }
}

TEST_F(ScreenshotTest, RotationFlipAndClip) {
    // A texture whose left half is red and right half green.
    auto tex = std::make_shared<Texture>();
    tex->width = 2;
    tex->height = 1;
    tex->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    auto draw = [&](float rotation, bool flipX, bool clip) {
        DrawList list;
        if (clip) {
            DrawCommand push;
            push.kind = DrawCommand::Kind::ClipPush;
            push.dst = {0, 0, 600, 1080};
            list.Add(push);
        }
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Texture;
        cmd.texture = tex;
        cmd.dst = {400, 400, 400, 200};
        cmd.rotation = rotation;
        cmd.flipX = flipX;
        list.Add(cmd);
        if (clip) {
            DrawCommand pop;
            pop.kind = DrawCommand::Kind::ClipPop;
            list.Add(pop);
        }
        return Screenshot::Render(list);
    };
    ScreenImage plain = draw(0, false, false);
    EXPECT_EQ(plain.Pixel(450, 500), 0xFF0000FFu);
    EXPECT_EQ(plain.Pixel(750, 500), 0x00FF00FFu);
    ScreenImage flipped = draw(0, true, false);
    EXPECT_EQ(flipped.Pixel(450, 500), 0x00FF00FFu);
    // Turned half a turn about its centre: the halves swap.
    ScreenImage turned = draw(180, false, false);
    EXPECT_EQ(turned.Pixel(450, 500), 0x00FF00FFu);
    // A quarter turn clockwise: red (the left) ends up on top.
    ScreenImage quarter = draw(90, false, false);
    EXPECT_EQ(quarter.Pixel(600, 380), 0xFF0000FFu);
    EXPECT_EQ(quarter.Pixel(600, 620), 0x00FF00FFu);
    ScreenImage clipped = draw(0, false, true);
    EXPECT_EQ(clipped.Pixel(450, 500), 0xFF0000FFu);
    EXPECT_EQ(clipped.Pixel(750, 500), 0x000000FFu);
}

TEST(ScreenshotFile, AShotThatCannotBeWrittenSaysWhyAndKeepsTheOldPicture) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir / "shot.png";
    ScreenImage image;
    image.width = 4;
    image.height = 4;
    image.rgba.assign(64, 0xff);
    std::string why;
    ASSERT_TRUE(Screenshot::SavePng(image, file.string(), &why)) << why;
    const auto size = std::filesystem::file_size(file);
    image.width = image.height = 64;
    image.rgba.assign(64 * 64 * 4, 0x10);
    for (auto fault : {std::pair{SafeWriteStep::Write, ENOSPC}, std::pair{SafeWriteStep::Create, EROFS}}) {
        const SafeWriteStep step = fault.first;
        const int err = fault.second;
        SetSafeWriteFaultHook(
            [step, err](SafeWriteStep s, const std::filesystem::path&) { return s == step ? err : 0; });
        EXPECT_FALSE(Screenshot::SavePng(image, file.string(), &why));
        SetSafeWriteFaultHook({});
        EXPECT_NE(why.find(std::strerror(err)), std::string::npos) << why;
        EXPECT_EQ(std::filesystem::file_size(file), size);
    }
}
