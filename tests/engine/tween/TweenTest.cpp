#include "engine/Tween.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/World.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        engine = std::make_unique<Engine>();
        AddTweenModule(*engine);
        go = GameObject::Create("Mover");
        t = go->transform();
    }
    void TearDown() override { engine.reset(); }

    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) engine->Frame(dt);
    }

    std::unique_ptr<Engine> engine;
    GameObject* go = nullptr;
    Transform* t = nullptr;
};

TEST_F(TweenTest, MoveUsesTheDefaultEaseAndLandsExactlyOnTime) {
    t->SetPosition({1, 2, 0});
    int completed = 0;
    Tweener tw = Tween::Move(t, {5, -2, 0}, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(tw.Duration(), 1.0f);
    Frames(2);  // 0.5 s: OutQuad has covered three quarters of the way
    EXPECT_NEAR(t->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(t->position().y, -1.0f, 1e-5f);
    Frames(1);  // 0.75 s
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completed, 0);
    Frames(1);  // 1.0 s
    EXPECT_EQ(t->position(), (Vector3{5, -2, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    Frames(4);
    EXPECT_EQ(completed, 1);
    // An ended handle is inert.
    tw.SetEase(Ease::Linear).SetLoops(3).Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tw.Duration(), 0.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tweener tw = Tween::MoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);  // 0.25 s, still waiting
    EXPECT_EQ(t->position().x, 0.0f);
    t->SetPosition({4, 3, 0});  // someone else moves it meanwhile
    Frames(1);                  // 0.5 s: the delay ends, the start value is read now
    EXPECT_EQ(t->position().x, 4.0f);
    Frames(2);  // 0.5 s into the move
    EXPECT_NEAR(t->position().x, 7.0f, 1e-5f);
    EXPECT_EQ(t->position().y, 3.0f);  // one axis only
    EXPECT_NEAR(tw.Elapsed(), 0.5f, 1e-5f);
    Frames(2);
    EXPECT_EQ(t->position().x, 10.0f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expected;  // x every 0.25 s, from the first frame
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PositionsOverSeveralRuns) {
    const LoopCase& c = GetParam();
    Tweener tw = Tween::MoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    for (size_t i = 0; i < c.expected.size(); ++i) {
        engine->Frame(0.25f);
        EXPECT_NEAR(t->position().x, c.expected[i], 1e-4f) << c.name << " at " << (i + 1) * 0.25f << " s";
    }
    if (c.loops > 0)
        EXPECT_FALSE(tw.IsActive());
    else
        EXPECT_TRUE(tw.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoopTest,
    ::testing::Values(
        // Back and forth forever: a triangle wave, each way taking the duration.
        LoopCase{"yoyo_forever",
                 -1,
                 LoopType::Yoyo,
                 {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f}},
        // Two yoyo runs are there and back, ending at the start.
        LoopCase{"yoyo_twice", 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0, 0}},
        LoopCase{"restart_three",
                 3,
                 LoopType::Restart,
                 {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10, 10}},
        LoopCase{"incremental_two", 2, LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    GameObject* other = GameObject::Create("Panel");
    Tweener game = Tween::MoveX(t, 10, 1.0f).SetEase(Ease::Linear);
    Tweener real = Tween::MoveX(other->transform(), 10, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0;
    Frames(2);
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_NEAR(other->transform()->position().x, 5.0f, 1e-5f);
    EXPECT_TRUE(game.IsPlaying());
    Time::timeScale = 1;
    Frames(2);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-5f);
    EXPECT_FALSE(real.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    Tweener tw = Tween::MoveX(t, 10, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    Frames(3);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-5f);
    tw.Play();
    Frames(3);
    EXPECT_EQ(t->position().x, 10.0f);
}

TEST_F(TweenTest, OverlappingTweensOnOneTargetTheNewestWins) {
    Tween::MoveX(t, 10, 2.0f).SetEase(Ease::Linear);  // A
    Frames(1);                                        // A: 1.25
    Tweener b = Tween::MoveX(t, -10, 1.0f).SetEase(Ease::Linear);
    Frames(1);  // A writes 2.5, then B starts from there and writes after it
    EXPECT_NEAR(t->position().x, 2.5f - 12.5f * 0.25f, 1e-4f);
    Frames(3);  // B ends on -10 while A is still under way
    EXPECT_EQ(t->position().x, -10.0f);
    EXPECT_FALSE(b.IsActive());
    Frames(1);  // 1.5 s into A: with B gone A's value shows again
    EXPECT_NEAR(t->position().x, 7.5f, 1e-4f);
}

TEST_F(TweenTest, ATweenStartedEveryFrameTowardsOneEndArrivesThere) {
    // Buttons and levers start a new tween each frame; all head for the same end.
    for (int i = 0; i < 12; ++i) {
        Tween::Rotate(t, {0, 0, 90}, 1.0f, RotateMode::Fast).SetEase(Ease::Linear);
        engine->Frame(0.1f);
    }
    Frames(5);
    EXPECT_NEAR(t->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

struct RotateCase {
    const char* name;
    float fromZ, toZ;
    RotateMode mode;
    float halfwayZ;  // as eulerAngles reads it, in [0, 360)
};

class TweenRotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateTest, TakesTheAskedWay) {
    const RotateCase& c = GetParam();
    t->SetEulerAngles({0, 0, c.fromZ});
    Tween::Rotate(t, {0, 0, c.toZ}, 1.0f, c.mode).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().z, c.halfwayZ), 0.0f, 1e-3f) << c.name;
    Frames(2);
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 0, c.toZ)), 0.0f, 0.05f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenRotateTest,
    ::testing::Values(RotateCase{"fast_backwards", 0, 270, RotateMode::Fast, 315},
                      RotateCase{"plain_forwards", 0, 270, RotateMode::FastBeyond360, 135},
                      RotateCase{"fast_across_zero", 350, 10, RotateMode::Fast, 0},
                      RotateCase{"plain_two_turns", 0, 720, RotateMode::FastBeyond360, 0},
                      RotateCase{"fast_to_negative", 30, -30, RotateMode::Fast, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, RelativeMoveAndScaleByFloat) {
    t->SetPosition({2, 0, 0});
    Tween::Move(t, {3, 1, 0}, 0.5f).SetRelative();
    Tween::Scale(t, 0.0f, 0.5f);
    Frames(2);
    EXPECT_EQ(t->position(), (Vector3{5, 1, 0}));
    EXPECT_EQ(t->localScale(), Vector3::zero());
}

TEST_F(TweenTest, LocalMovesFollowTheParent) {
    GameObject* parent = GameObject::Create("Platform");
    parent->transform()->SetPosition({10, 0, 0});
    t->SetParent(parent->transform(), false);
    Tween::MoveLocalY(t, 2, 0.5f);
    Tween::MoveLocal(parent->transform(), {0, 1, 0}, 0.5f);
    Frames(2);
    EXPECT_EQ(t->localPosition(), (Vector3{0, 2, 0}));
    EXPECT_NEAR(t->position().y, 3.0f, 1e-5f);
}

TEST_F(TweenTest, GenericValuesAndColours) {
    float fill = 1;
    Color tint = Color::white();
    Tween::To(
        go, [&] { return fill; }, [&](float v) { fill = v; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To(
        go, [&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 1, 1, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(fill, 0.75f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.75f, 1e-5f);
    EXPECT_EQ(tint.r, 1.0f);
    Frames(3);
    EXPECT_EQ(fill, 0.0f);
    EXPECT_EQ(tint, (Color{1, 1, 1, 0}));
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutCompleting) {
    int completed = 0, writes = 0;
    Tweener move = Tween::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tween::To(
        go, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(writes, 1);
    Destroy(go);  // freed at the end of the next frame
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    Frames(4);  // the object is gone now; nothing may touch it
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    move.Kill(true);  // harmless on a dead handle
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ATransformTweenTiedElsewhereStillStopsWithItsTransform) {
    GameObject* owner = GameObject::Create("Owner");
    int completed = 0;
    Tweener move = Tween::MoveX(t, 10, 1.0f).SetTarget(owner).OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_TRUE(Tween::IsTweening(owner));
    Destroy(go);
    Frames(1);  // the mover is freed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    Frames(4);  // the tween never writes to the freed transform
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tween::IsTweening(owner));
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject* other = GameObject::Create("Other");
    int completed = 0;
    Tween::MoveX(t, 10, 1.0f).OnComplete([&] { ++completed; });
    Tween::Scale(t, 2.0f, 1.0f);
    Tweener others = Tween::MoveX(other->transform(), 10, 1.0f);
    Frames(1);
    EXPECT_TRUE(Tween::IsTweening(go));
    EXPECT_EQ(Tween::Kill(go, true), 2);  // a GameObject names the tweens of its transform too
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(t));
    EXPECT_TRUE(others.IsActive());
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_FALSE(others.IsActive());
    const float x = other->transform()->position().x;
    Frames(2);
    EXPECT_EQ(other->transform()->position().x, x);
}

TEST_F(TweenTest, KillFromInsideItsOwnCallbackIsSafe) {
    Tweener tw;
    int updates = 0;
    tw = Tween::MoveX(t, 10, 1.0f).OnUpdate([&] {
        if (++updates == 2) tw.Kill();
    });
    Frames(4);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ATweenStartedFromOnCompleteChainsOn) {
    // The way a climbing enemy goes back and forth: each leg starts the next one when it ends.
    std::function<void(bool)> leg = [&](bool up) {
        Tween::MoveY(t, up ? 4.0f : 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&, up] { leg(!up); });
    };
    leg(true);
    Frames(2);
    EXPECT_EQ(t->position().y, 4.0f);
    Frames(1);  // the next leg, made during the last step, takes its first step now
    EXPECT_NEAR(t->position().y, 2.0f, 1e-5f);
    Frames(1);
    EXPECT_EQ(t->position().y, 0.0f);
    Frames(1);
    EXPECT_NEAR(t->position().y, 2.0f, 1e-5f);
}

TEST_F(TweenTest, KillCompleteLeavesTheTweenItsOnCompleteStartsRunning) {
    // A chain of legs (bounded here, endless in game code) killed with complete: only the leg
    // running at the call is completed; the next one, made by its OnComplete, goes on.
    const std::function<int()> kills[] = {[&] { return Tween::Kill(t, true); },
                                          [] { return Tween::KillAll(true); }};
    for (const auto& kill : kills) {
        int legs = 0;
        std::function<void(bool)> leg = [&](bool up) {
            if (++legs > 8) return;
            Tween::MoveY(t, up ? 4.0f : 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&, up] { leg(!up); });
        };
        t->SetPosition({0, 0, 0});
        leg(true);
        Frames(1);
        EXPECT_EQ(kill(), 1);
        EXPECT_EQ(t->position().y, 4.0f);
        EXPECT_EQ(legs, 2);
        EXPECT_EQ(Tween::ActiveCount(), 1);
        Frames(1);
        EXPECT_NEAR(t->position().y, 2.0f, 1e-5f);
        Tween::KillAll();
        Frames(1);
    }
}

TEST_F(TweenTest, ZeroDurationJumpsAtTheFirstStep) {
    int completed = 0;
    Tween::MoveX(t, 3, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(t->position().x, 0.0f);
    Frames(1);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, HandlesFromAnEarlierEngineNameNothing) {
    Tweener old = Tween::MoveX(t, 1, 10.0f);
    engine.reset();
    engine = std::make_unique<Engine>();
    AddTweenModule(*engine);
    GameObject* fresh = GameObject::Create("Fresh");
    Tweener now = Tween::MoveX(fresh->transform(), 1, 10.0f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(now.IsActive());
}

TEST_F(TweenTest, NullTransformGivesAnInactiveHandle) {
    Tweener tw = Tween::Move(nullptr, {1, 1, 0}, 1.0f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(TweenTest, KillingAnEmptyHandleLeavesTheNextTweenAlone) {
    // An empty handle (a behaviour's "no tween yet" member) killed before every new tween, as
    // a behaviour that restarts its tween does: the tween made in a free slot must still run.
    Tweener none;
    for (int round = 0; round < 3; ++round) {
        none.Kill();
        t->SetPosition({0, 0, 0});
        Tweener tw = Tween::Move(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
        Frames(1);
        EXPECT_NEAR(t->position().x, 2.0f, 1e-5f) << "round " << round;
        Frames(1);
        EXPECT_FALSE(tw.IsActive());
    }
}

}  // namespace
}  // namespace engine
