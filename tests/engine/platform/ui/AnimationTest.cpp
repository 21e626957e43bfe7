// The clip player that panels drive: sampling at a position and at the end, clip files, and
// the panel's hand-driven real-time sequence while the game is paused.

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/World.hpp"
#include "engine/Animation.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/RectTransform.hpp"
#include "engine/platform/ui/UiFixture.hpp"

namespace engine::test {
namespace {

// Curves without a path drive the panel itself, and "Title" names its child. The title's alpha has
// its last key at 0.2 and holds there while the others run to 0.4; the y curve bends at 0.1, so
// its two stretches have different slopes.
const char* kShowClip = R"({"name": "PanelShow",
  "curves": [{"property": "localScale", "keys": [[0, [0.5, 0.5]], [0.4, [1, 1]]]},
             {"property": "anchoredPosition.y", "keys": [[0, -200], [0.1, -150], [0.4, 0]]},
             {"path": "Title", "property": "alpha", "keys": [[0, 0], [0.2, 1]]},
             {"property": "alpha", "keys": [[0, 0.25], [0.4, 1]]}]})";

// The panel behaviour's clip sequence, as the game's pages run it.
class PanelDriver final : public Behaviour {
public:
    // Moves the clip by hand, one sample a frame. The name is taken by value because the coroutine
    // outlives the call and would otherwise refer to a string that is gone.
    Coroutine PlayClip(std::string clip) {
        auto* anim = GetComponent<Animation>();
        running = true;
        anim->Play(clip);
        anim->SetPosition(clip, 0);
        while (anim->Position(clip) < anim->Length(clip)) {
            // Sample skips a disabled clip, so it is enabled just for the sample and turned off
            // again before the coroutine yields.
            anim->SetClipEnabled(clip, true);
            // Unscaled time keeps moving at timeScale 0, and the cap stops one long frame from
            // jumping through the clip. The last step may overshoot the length, which is harmless
            // because sampling past the end gives the last keys.
            anim->SetPosition(
                clip, anim->Position(clip) + std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime));
            anim->Sample();
            anim->SetClipEnabled(clip, false);
            ++steps;
            // The loop condition is tested again after this wait, so running stays true for one
            // more frame after the last sample.
            co_await NextFrame{};
        }
        running = false;
    }
    bool running = false;
    int steps = 0;
};

class AnimationTest : public UiTest {
protected:
    EngineConfig Config() override {
        // The process id keeps test processes running side by side out of each other's files.
        _root = std::filesystem::temp_directory_path() / ("starlock-ui-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "anim");
        std::ofstream(_root / "anim/PanelShow.json") << kShowClip;
        std::ofstream(_root / "anim/Broken.json") << "{ not json";
        // Remembered before the engine is given the temporary root, so that TearDown can put it
        // back.
        _previousRoot = Assets::Root();
        EngineConfig c;
        c.assetRoot = _root;
        return c;
    }
    void TearDown() override {
        UiTest::TearDown();
        Assets::SetRoot(_previousRoot);
        // Drops assets loaded from the temporary root, so a later test does not get them from the
        // cache.
        Assets::ClearCache();
        std::filesystem::remove_all(_root);
    }
    // The clips text is pasted into the scene as a raw JSON array, whose entries may be whole clip
    // objects or paths of clip files.
    void BuildPanel(const std::string& clips) {
        Build(R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
                   "children": [{"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                                 {"type": "Animation", "fields": {"clips": )" +
              clips + R"(}}],
                     "children": [{"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}])");
        anim = Get<Animation>("Canvas/Panel");
        rt = Get<RectTransform>("Canvas/Panel");
        group = Get<CanvasGroup>("Canvas/Panel");
        title = Get<Image>("Canvas/Panel/Title");
    }
    Vector3 Scale() const { return rt->transform()->localScale(); }

    std::filesystem::path _root, _previousRoot;
    // Borrowed from the scene and null until BuildPanel has run.
    Animation* anim = nullptr;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    Image* title = nullptr;
};

TEST_F(AnimationTest, SamplingAtAPositionAndAtTheEndIsExact) {
    BuildPanel(std::string("[") + kShowClip + "]");
    ASSERT_TRUE(anim->Has("PanelShow"));
    EXPECT_EQ(anim->Length("PanelShow"), 0.4f);

    struct Case {
        float at;
        float scale, y, titleAlpha, groupAlpha;
    };
    // At 0.2 the scale is halfway from 0.5 to 1, so 0.75. The y curve is a third of the way
    // through its second stretch, so -100, and the title has already reached its last key.
    const Case cases[] = {
        {0.0f, 0.5f, -200, 0, 0.25f},
        {0.1f, 0.5f + 0.5f * (0.1f / 0.4f), -150, 0.5f, 0.25f + 0.75f * (0.1f / 0.4f)},  // exactly on a key
        {0.2f, 0.75f, -150 + 150 * ((0.2f - 0.1f) / 0.3f), 1, 0.625f},
        {0.4f, 1, 0, 1, 1},  // the end
        {5.0f, 1, 0, 1, 1},  // past the end samples the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        anim->SetClipEnabled("PanelShow", true);
        anim->SetPosition("PanelShow", c.at);
        anim->Sample();
        anim->SetClipEnabled("PanelShow", false);
        EXPECT_FLOAT_EQ(Scale().x, c.scale);
        EXPECT_FLOAT_EQ(Scale().y, c.scale);
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, c.y);
        EXPECT_FLOAT_EQ(title->color.a, c.titleAlpha);
        EXPECT_FLOAT_EQ(group->alpha, c.groupAlpha);
    }
    // At the end the values are the last keys, bit for bit.
    anim->SetClipEnabled("PanelShow", true);
    anim->SetPosition("PanelShow", anim->Length("PanelShow"));
    anim->Sample();
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(rt->anchoredPosition.y, 0.0f);
    EXPECT_EQ(group->alpha, 1.0f);

    // A disabled clip is not applied by Sample.
    anim->SetClipEnabled("PanelShow", false);
    // Position 0 would bring the scale back to 0.5 if the clip were applied, so an unchanged 1
    // shows that it was skipped.
    anim->SetPosition("PanelShow", 0);
    anim->Sample();
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
}

TEST_F(AnimationTest, ClipFilesLoadAndBrokenOnesWarnOnce) {
    BuildPanel(R"(["anim/PanelShow.json", "anim/Broken.json"])");
    EXPECT_TRUE(anim->Has("PanelShow"));
    EXPECT_EQ(anim->Length("PanelShow"), 0.4f);
    EXPECT_TRUE(anim->Has("Broken"));  // an empty clip named after the file
    EXPECT_EQ(anim->Length("Broken"), 0.0f);
    // One warning, naming the file and where the JSON goes wrong.
    int broken = 0;
    // Searching backwards from position 0 can match only at the start of the text, so this counts
    // the warnings that begin with the message.
    for (const std::string& w : Log::Texts(LogLevel::Warning))
        broken +=
            w.rfind("Animation clip 'anim/Broken.json': not valid JSON (malformed JSON at line 1, column 4",
                    0) == 0;
    EXPECT_EQ(broken, 1);
}

TEST_F(AnimationTest, PanelSequenceRunsOnRealTimeWhilePausedAndEndsExactly) {
    BuildPanel(R"(["anim/PanelShow.json"])");
    auto* driver = Obj("Canvas/Panel")->AddComponent<PanelDriver>();
    Time::timeScale = 0;
    // The coroutine runs up to its first wait inside this call, which is why running is already
    // true with no frame run.
    driver->StartCoroutine(driver->PlayClip("PanelShow"));
    EXPECT_TRUE(driver->running);
    // Ten frames leave the scale near 0.71, well between its first and last keys.
    Run(10);  // 0.4 s of clip at 1/60 s per step needs 24 steps
    EXPECT_TRUE(driver->running);
    EXPECT_GT(Scale().x, 0.5f);
    EXPECT_LT(Scale().x, 1.0f);
    EXPECT_FALSE(anim->IsPlaying()) << "the panel leaves the clip disabled between frames";
    // Thirty frames in all cover the 25 steps at most, plus the frame in which the loop notices
    // the end.
    Run(20);
    EXPECT_FALSE(driver->running);
    // 24 steps of 1/60 s, or one more when the float sum lands a hair short of 0.4.
    EXPECT_GE(driver->steps, 24);
    EXPECT_LE(driver->steps, 25);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(rt->anchoredPosition.y, 0.0f);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(AnimationTest, PlayAdvancesOnGameTimeUnlessSetToRealTime) {
    BuildPanel(R"(["anim/PanelShow.json"])");
    Time::timeScale = 0;
    anim->Play("PanelShow");
    // Thirty frames are 0.5 s, longer than the 0.4 s clip, so the clip would have finished if
    // paused time counted.
    Run(30);
    EXPECT_TRUE(anim->IsPlaying()) << "paused game time holds a clip that plays by itself";
    EXPECT_EQ(anim->Position("PanelShow"), 0.0f);

    anim->unscaledTime = true;
    Run(30);
    EXPECT_FALSE(anim->IsPlaying());
    // The position stops at the clip's length and does not run on to 0.5 or wrap round.
    EXPECT_EQ(anim->Position("PanelShow"), 0.4f);
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));

    // An unknown name makes Play return false and leaves one log line naming the object and the
    // clip.
    EXPECT_FALSE(anim->Play("NoSuchClip"));
    EXPECT_EQ(Log::Count("Animation on 'Canvas/Panel': no clip named 'NoSuchClip'"), 1);
}

}  // namespace
}  // namespace engine::test
