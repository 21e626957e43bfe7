// Scenery: backgrounds that slide and wrap, parallax layers that follow the camera without
// running away, the parallax scroller and what drives it, sliding ground, ambient sound that
// swells near the player, and the pick of a high- or low-density variant.

#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioSource.hpp"
#include "engine/Log.hpp"
#include "engine/ParallaxScroller.hpp"
#include "engine/Screen.hpp"
#include "engine/Slider.hpp"
#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "scenery/BackgroundScroll.hpp"
#include "scenery/HiDpiExample.hpp"
#include "scenery/OffsetScroller.hpp"
#include "scenery/ScrollWithTransform.hpp"
#include "scenery/SoundFadeDistance.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

// Builds each scene from inline JSON, steps it through the fixture's frame loop, then compares
// positions, texture phases, volumes or the chosen object with values worked out by hand. Build
// comes before the lookups by name or type, since those search the scene just made. The scroller
// cases meet in one shared ParallaxScroller: other components feed it motion or speed, and the
// checks read the phase it keeps for each layer. The static helpers are also called directly,
// without a scene, where exact numbers matter.
class SceneryTest : public GameFixture {};

TEST_F(SceneryTest, BackgroundScrollSlidesLeftAndWrapsByOneTile) {
    Build(R"({"objects": [{"name": "Sky", "position": [0, 2, 5], "components": [
        {"type": "BackgroundScroll", "fields": {"speed": -0.1, "tileSize": 10}}]}]})");
    auto* scroll = Find<BackgroundScroll>();
    // Zero means "not wrapped yet": it keeps the loop going, and if no wrap comes within 110
    // frames it fails the lower bound below.
    int wrappedAt = 0;
    for (int frame = 1; frame <= 110 && !wrappedAt; ++frame) {
        const float before = scroll->pos;
        Frame();
        // Sliding left only lowers pos, so a rise from one frame to the next can only be the wrap.
        if (scroll->pos > before) wrappedAt = frame;
    }
    // Float steps of -0.1 reach "less than -10" on frame 100 (the sum of a hundred of them lies
    // just below -10), one frame before exact arithmetic would.
    EXPECT_GE(wrappedAt, 100);
    EXPECT_LE(wrappedAt, 101);
    // Wrapping adds one tile and keeps the overshoot: about -10 becomes 0 on frame 100, while
    // -10.1 would become -0.1 on frame 101.
    EXPECT_NEAR(scroll->pos, wrappedAt == 100 ? 0.0f : -0.1f, 1e-3f);
    const Vector3 p = Object("Sky")->transform()->position();
    // Only x is driven by the scroll; y and z must keep the values the scene gave them.
    EXPECT_FLOAT_EQ(p.x, scroll->pos);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 5.0f);
}

// Runs the same camera move with vertical parallax off and on. The camera moves only along x, so
// the expectations for x are the same in both passes.
TEST_F(SceneryTest, ParallaxLayersFollowTheCamerasStepsAndNeverRunAway) {
    for (bool both : {false, true}) {
        SCOPED_TRACE(both ? "x and y" : "x only");
        Fresh();
        Build(std::string(R"({"objects": [
            {"id": "cam", "name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"id": "far", "name": "Far", "position": [0, 0, -2]},
            {"name": "Layers", "components": [{"type": "Background_Parallax", "fields": {"mainCam": "#cam",
                "backgrounds": ["#far"], "xParallax": true, "yParallax": )") +
              (both ? "true" : "false") + "}}]}]}");
        // One frame with the camera at rest comes first, so that the move to x = 1 is seen as a
        // step and not as the starting position.
        Frame();
        Object("Camera")->transform()->SetPosition({1, 0, -10});
        StepSeconds(0.1);
        // Kept as the reference for the rest check: an offset added again on each frame would move
        // the layer away from it during the ten seconds.
        const float after = Object("Far")->transform()->position().x;
        EXPECT_LT(after, 0.0f) << "moved against the camera";
        StepSeconds(10.0);  // the camera stands still
        EXPECT_FLOAT_EQ(Object("Far")->transform()->position().x, after) << "no drift while the camera rests";
    }
}

TEST_F(SceneryTest, ScrollerWrapsItsLayersSeamlesslyAndSkipsOnesWithoutWidth) {
    Build(R"({"objects": [
        {"id": "hills", "name": "Hills", "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": "sprites/background_hills.png", "tiled": true, "size": [40, 5.4]}}]},
        {"id": "bare", "name": "Bare", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Scroller", "components": [{"type": "ParallaxScroller", "fields": {"baseSpeed": 2, "layers": [
            {"renderer": "#hills", "speed": 0.5}, {"renderer": "#bare", "speed": 1}]}},
            {"type": "ConstantScroll", "fields": {"scrollVector": [1.92, 0]}}]}]})");
    auto* scroller = ParallaxScroller::Instance();
    ASSERT_NE(scroller, nullptr);
    // Per second: 1.92 x 2 x 0.5 = 1.92 units of a 19.2-unit picture, a tenth of it.
    StepSeconds(1.0);
    // The tolerance of 0.01 is a tenth of the expected phase, which leaves room for a frame more
    // or less of scrolling.
    EXPECT_NEAR(scroller->Phase(0).x, 0.1f, 0.01f);
    // Layer 1 is "Bare", whose renderer has no sprite and so no width to divide by. The message
    // must appear exactly once.
    EXPECT_EQ(Log::Count("ParallaxScroller on 'Scroller': layer 1 has no sprite size to wrap by; it does not "
                         "scroll on that axis"),
              1);
    // Far along, the phase stays in [0, 1) and equals the distance modulo one picture.
    for (int i = 0; i < 10000; ++i) scroller->Scroll(0.37f, 0);
    // Each call moves 0.37 x 2 x 0.5 = 0.37 units, so 3700 units are about 192.71 pictures. With
    // the 0.1 from before that is 192.81, which leaves a phase near 0.81.
    const double expected = std::fmod(0.1 + 10000 * 0.37 * 2 * 0.5 / 19.2, 1.0);
    EXPECT_GE(scroller->Phase(0).x, 0.0f);
    EXPECT_LT(scroller->Phase(0).x, 1.0f);
    EXPECT_NEAR(scroller->Phase(0).x, expected, 0.02);
    // The material must receive the wrapped phase itself, not the growing distance.
    EXPECT_FLOAT_EQ(Object("Hills")->GetComponent<SpriteRenderer>()->material()->mainTextureOffset.x,
                    scroller->Phase(0).x);
    // A NaN added to the phase would stay there for good, since every later sum with it is NaN
    // too.
    scroller->Scroll(NAN, 0);
    EXPECT_TRUE(std::isfinite(scroller->Phase(0).x));
}

// Covers both inputs of the scroller: the distance a transform moves per frame, and a slider tied
// to the base speed in both directions.
TEST_F(SceneryTest, ScrollWithTransformScrollsByItsMotionAndTheSliderSetsTheSpeed) {
    Build(R"({"objects": [
        {"id": "hills", "name": "Hills", "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": "sprites/background_hills.png"}}]},
        {"name": "Scroller", "components": [{"type": "ParallaxScroller", "fields": {"layers": [
            {"renderer": "#hills", "speed": 1}]}}]},
        {"name": "Rider", "position": [1.92, 0], "components": [{"type": "ScrollWithTransform"}]},
        {"id": "slider", "name": "Slider", "components": [{"type": "Slider"}]},
        {"name": "Speed", "components": [{"type": "ScrollSpeedSlider", "fields": {"skin": "#slider"}}]}]})");
    auto* scroller = ParallaxScroller::Instance();
    Frame();
    Frame();
    // 1.92 units of a 19.2-unit picture make 0.1. The second frame adds nothing because the rider
    // has not moved; scrolling by position every frame would give 0.2.
    EXPECT_NEAR(scroller->Phase(0).x, 0.1f, 1e-4f) << "the first frame scrolls by the whole position";
    Object("Rider")->transform()->SetPosition({3.84f, 0, 0});
    Frame();
    EXPECT_NEAR(scroller->Phase(0).x, 0.2f, 1e-4f);
    // Holds the last frame's movement, 3.84 - 1.92, and not the position.
    EXPECT_FLOAT_EQ(Find<ScrollWithTransform>()->scrollVector.x, 1.92f);

    auto* slider = Object("Slider")->GetComponent<Slider>();
    // The scene gives the slider no range, so these limits must come from the components at run
    // time.
    EXPECT_FLOAT_EQ(slider->minValue, -10.0f);
    EXPECT_FLOAT_EQ(slider->maxValue, 10.0f);
    EXPECT_FLOAT_EQ(slider->value, 1.0f) << "shows the base speed";
    slider->SetValue(-4);
    Frame();
    EXPECT_FLOAT_EQ(scroller->BaseSpeed(), -4.0f);
    // The other direction: a speed set in code must move the slider, and the slider's old -4 must
    // not overwrite it.
    scroller->SetBaseSpeed(3);
    Frame();
    EXPECT_FLOAT_EQ(slider->value, 3.0f);
}

TEST_F(SceneryTest, OffsetScrollerScrollsTheMaterialAndPutsItBack) {
    Build(R"({"objects": [{"name": "Stars", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/background_sky.png"}},
        {"type": "OffsetScroller", "fields": {"scrollSpeed": 0.75}}]}]})");
    Material* m = Object("Stars")->GetComponent<SpriteRenderer>()->material();
    // A y offset other than zero shows whether the scroller leaves the other axis alone.
    m->mainTextureOffset = {0, 0.25f};
    RunUntil(2.0);
    // Uses the clock's actual time, as the run may not stop at exactly 2 s. At 2 s the product is
    // 1.5, which wraps to 0.5.
    const double expected = std::fmod(Time::time * 0.75, 1.0);
    EXPECT_NEAR(m->mainTextureOffset.x, expected, 1e-3);
    EXPECT_FLOAT_EQ(m->mainTextureOffset.y, 0.25f);
    // Disabling has to restore x, because the material would otherwise keep the last scrolled
    // offset.
    Find<OffsetScroller>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(m->mainTextureOffset.x, 0.0f);
}

TEST_F(SceneryTest, FadeGroundSlidesToItsTargetWhenThePlayerLands) {
    Build(LevelText(R"({"timeLevel": 60})", R"(
        {"id": "target", "name": "Away", "position": [3, 4]},
        {"name": "Ledge", "layer": 9, "position": [0, -2], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [2, 0.4]}},
            {"type": "FadeGround", "fields": {"target": "#target"}}]})"));
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Object("Ledge")->transform()->position().x, 0.0f);
    // The ledge's top is at -2 + 0.2 = -1.8, so the player starts above it and has to fall onto
    // it.
    Player()->transform()->SetPosition({0, -1.2f, 0});
    int frames = 0;
    while (Object("Ledge")->transform()->position().x == 0.0f && frames++ < 60) Frame();
    // When the loop gives up, the post-increment leaves frames at 61, so running out of frames
    // fails here instead of passing as a landing.
    ASSERT_LT(frames, 60) << "the player never landed";
    RunFor(0.25f);
    EXPECT_NEAR(Object("Ledge")->transform()->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(Object("Ledge")->transform()->position().y, 4.0f, 1e-3f);
}

TEST_F(SceneryTest, AmbientSoundSwellsNearThePlayerAndFadesAway) {
    EXPECT_NEAR(SoundFadeDistance::SmoothStep(0, 1, 0.5f), 0.5f, 1e-6f);
    // An input of 2 lies beyond the end of the curve and must be clamped to 1; the bare cubic 3t²
    // - 2t³ would give -4.
    EXPECT_NEAR(SoundFadeDistance::SmoothStep(0, 1, 2), 1.0f, 1e-6f);
    // The defaults at 60 frames a second: about 0.3 % of the way per frame.
    EXPECT_NEAR(SoundFadeDistance::SmoothStep(0, 1, 2.0f / 60), 0.0033f, 1e-4f);
    // At 0.3 % a frame, 120 frames would cover only about a third of the way, so the scene raises
    // smoothSpeed for the volume to settle within the short runs below.
    Build(LevelText(R"({"timeLevel": 60})", R"(
        {"name": "Brook", "position": [30, 0], "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": false, "volume": 0}},
            {"type": "SoundFadeDistance", "fields": {"playerRange": 5, "playerLayer": 256, "smoothSpeed": 30}}]})"));
    auto* fade = Find<SoundFadeDistance>();
    auto* source = fade->GetComponent<AudioSource>();
    RunFor(0.5f);
    EXPECT_FALSE(fade->playerInRange);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    // Without gravity the player stays where it is put, 2 units from the brook and inside its
    // range of 5, instead of falling out of it.
    Player()->rigidBody->gravityScale = 0;
    Player()->transform()->SetPosition({28, 0, 0});
    RunFor(2.0f);
    EXPECT_TRUE(fade->playerInRange);
    EXPECT_GT(source->volume, 0.25f);
    // The volume closes in on 0.3 from below and must not overshoot it.
    EXPECT_LE(source->volume, 0.3f);
    Player()->transform()->SetPosition({0, 0, 0});
    RunFor(3.0f);
    EXPECT_LT(source->volume, 0.05f);
}

TEST_F(SceneryTest, HiDpiPicksItsVariantByTheScreensDensity) {
    struct Case {
        float dpi;
        bool hasHigh;
        const char* picked;
    };
    // The limit of 200 itself counts as high and 199.9 does not. A density of 0 picks low, and so
    // does a dense screen when the high variant is empty.
    const std::vector<Case> cases = {{0, true, "low"},    {160, true, "low"},  {199.9f, true, "low"},
                                     {200, true, "high"}, {480, true, "high"}, {480, false, "low"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + (c.hasHigh ? "" : " without a high variant"));
        HiDpiExample pick;
        pick.lowDpiVariant = "low";
        pick.highDpiVariant = c.hasHigh ? "high" : "";
        EXPECT_EQ(pick.Pick(c.dpi), c.picked);
    }
    // In a scene: the copy is made at creation, where the picker stands.
    Screen::SetDpi(320);
    // The two files differ only in the object's name, so the name found in the scene tells which
    // one was created.
    testsupport::WriteFile(_dir / "Sharp.json", R"({"name": "Sharp"})");
    testsupport::WriteFile(_dir / "Soft.json", R"({"name": "Soft"})");
    Build(
        R"({"objects": [{"name": "Picker", "position": [2, 3], "components": [{"type": "HiDpiExample", "fields": {
        "lowDpiVariant": ")" +
        (_dir / "Soft.json").string() + R"(", "highDpiVariant": ")" + (_dir / "Sharp.json").string() +
        R"("}}]}]})");
    // Reset before the checks, because a failing ASSERT leaves the test at once and the density
    // would carry over to later tests. The choice was already made during Build.
    Screen::SetDpi(0);
    ASSERT_NE(Object("Sharp"), nullptr);
    EXPECT_EQ(Object("Soft"), nullptr);
    // The file gives no position, so x = 2 can only come from the picker.
    EXPECT_FLOAT_EQ(Object("Sharp")->transform()->position().x, 2.0f);
}

}  // namespace
}  // namespace starlock::test
