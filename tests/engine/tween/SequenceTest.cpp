/*
 * Drives timelines built from tweens, pauses and callbacks through a real engine in fixed steps,
 * and compares transforms, callback counts and handle states with values worked out by hand. The
 * tests share a fixture that creates the engine, the tween module and one object to move, and that
 * keeps its own clock. A test builds a Sequence, steps frames up to an absolute time, then reads
 * the result. Times given to the stepping helper therefore count from the start of the test, not
 * from the last call or from when a sequence was made.
 */
#include "engine/Sequence.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/World.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"

namespace engine {
namespace {

// Sampled times are multiples of this step, so a frame ends exactly on each one, up to rounding.
constexpr float kDt = 0.05f;

class SequenceTest : public ::testing::Test {
protected:
    // The order matters: the engine and its tween module must exist before objects and tweens are
    // made. Clearing the log first lets a test count warnings from zero.
    void SetUp() override {
        Log::Clear();
        engine = std::make_unique<Engine>();
        AddTweenModule(*engine);
        player = GameObject::Create("Player");
        t = player->transform();
    }
    void TearDown() override { engine.reset(); }

    /// Steps frames of kDt until `seconds` of game time have passed since the test began.
    void RunTo(double seconds) {
        // The half step absorbs rounding in the summed clock. For 0.25 it still steps at 0.20
        // (0.225 < 0.25) and stops at 0.25, even if the sum is slightly off. A time already
        // reached runs no frames.
        while (elapsed + kDt / 2 < seconds) {
            engine->Frame(kDt);
            elapsed += kDt;
        }
    }

    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    Transform* t = nullptr;
    // Sums the raw step, whatever the time scale. It grows only after Frame returns, so a callback
    // inside a frame sees the time before that frame and has to add kDt.
    double elapsed = 0;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(SequenceTest, DoorEntryAnimationAtEveryBoundary) {
    // The character walks into the exit door: turn upright and move onto the door, grow,
    // hold, shrink to nothing, then the level completes. Default easing throughout.
    t->SetPosition({0, 0, 0});
    t->SetEulerAngles({0, 0, 40});
    const Vector3 door{4, 2, 0};
    int completed = 0;
    double completedAt = -1;
    Sequence s = Tween::NewSequence();
    // Join starts the move together with the turn, so the pair takes 0.5 s and the total is 0.5 +
    // 0.5 + 0.3 + 0.5 = 1.8.
    s.Append(Tween::Rotate(t, {0, 0, 0}, 0.5f)).Join(Tween::Move(t, door, 0.5f));
    s.Append(Tween::Scale(t, 1.4f, 0.5f));
    s.AppendInterval(0.3f);
    s.Append(Tween::Scale(t, 0.0f, 0.5f));
    s.OnComplete([&] {
        ++completed;
        completedAt = elapsed + kDt;  // called during the frame being stepped
    });
    EXPECT_NEAR(s.Duration(), 1.8f, 1e-6f);

    RunTo(0.25);  // half way through the turn and the move (OutQuad: three quarters done)
    ExpectNear(t->position(), door * 0.75f);
    EXPECT_NEAR(t->eulerAngles().z, 10.0f, 1e-3f);
    ExpectNear(t->localScale(), Vector3::one());

    RunTo(0.5);
    ExpectNear(t->position(), door);
    // Compared as an angle difference because a reading just below 360 is as good as 0.
    EXPECT_NEAR(Mathf::DeltaAngle(t->eulerAngles().z, 0), 0.0f, 1e-3f);
    ExpectNear(t->localScale(), Vector3::one());

    RunTo(0.75);
    // Half way through growing from 1 to 1.4: 1 + 0.4 * 0.75 = 1.3.
    ExpectNear(t->localScale(), Vector3::one() * 1.3f);

    RunTo(1.0);
    ExpectNear(t->localScale(), Vector3::one() * 1.4f);

    RunTo(1.3);  // the pause
    ExpectNear(t->localScale(), Vector3::one() * 1.4f);
    ExpectNear(t->position(), door);

    RunTo(1.55);
    // The shrink began at 1.3 and is half done: 1.4 * (1 - 0.75) = 0.35.
    ExpectNear(t->localScale(), Vector3::one() * 0.35f);

    RunTo(1.75);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(s.IsActive());

    RunTo(1.8);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(completedAt, 1.8, 1e-6);
    // Exact comparison on purpose: the last step must land on the end values, not merely near
    // them.
    EXPECT_EQ(t->localScale(), Vector3::zero());
    EXPECT_EQ(t->position(), door);
    EXPECT_FALSE(s.IsActive());

    // Going on past the end shows that the completion callback does not fire again and that no
    // tween is left behind.
    RunTo(2.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, InsertIntervalsAndCallbacksLandOnTheirTimes) {
    std::vector<std::string> calls;
    // Builds a callback that logs its name and the end of the current frame in hundredths of a
    // second, such as "a@70". The name is captured by copy because the parameter is gone by the
    // time the callback runs.
    auto mark = [&](std::string name) {
        return [&calls, name, this] {
            calls.push_back(name + "@" + std::to_string(std::lround((elapsed + kDt) * 100)));
        };
    };
    Sequence s = Tween::NewSequence();
    s.AppendInterval(0.5f);                                     // 0.0 - 0.5
    s.AppendCallback(mark("a"));                                // 0.5
    s.Append(Tween::MoveX(t, 1, 0.25f).SetEase(Ease::Linear));  // 0.5 - 0.75
    s.InsertCallback(0.6f, mark("b"));                          // 0.6
    s.Insert(1.0f, Tween::MoveY(t, 1, 0.5f));                   // 1.0 - 1.5: the timeline grows
    s.PrependInterval(0.2f);                                    // everything 0.2 later
    s.AppendCallback(mark("end"));
    EXPECT_NEAR(s.Duration(), 1.7f, 1e-6f);

    RunTo(0.65);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(t->position().x, 0.0f);
    RunTo(0.7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@70"}));
    RunTo(0.8);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@70", "b@80"}));
    // The move now spans 0.7 to 0.95, so at 0.8 it has done 0.1 / 0.25 = 0.4.
    EXPECT_NEAR(t->position().x, 0.4f, 1e-4f);
    RunTo(1.2);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_EQ(t->position().y, 0.0f);
    RunTo(1.7);
    EXPECT_EQ(t->position().y, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@70", "b@80", "end@170"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PlatformLoopRestartsForever) {
    // Pause, rise with an exponential start, pause, come back linearly; over and over.
    Sequence s = Tween::NewSequence();
    s.AppendInterval(0.5f);
    s.Append(Tween::MoveY(t, 10, 1.0f).SetEase(Ease::InExpo));
    s.AppendInterval(0.5f);
    s.Append(Tween::MoveY(t, 0, 1.0f).SetEase(Ease::Linear));
    s.SetLoops(-1, LoopType::Restart);
    // (2^5 - 1) / (2^10 - 1) of the 10 units, about 0.303.
    const float kRisenAtHalf = 10 * 31.0f / 1023;  // InExpo at half way
    struct Sample {
        double at;
        float y;
    };
    // One run lasts 0.5 + 1 + 0.5 + 1 = 3 s, so 4.0 and 7.0 repeat the sample at 1.0. Times must
    // ascend, since RunTo cannot go back.
    const Sample samples[] = {{0.5, 0},  {1.0, kRisenAtHalf}, {1.5, 10}, {2.0, 10}, {2.5, 5}, {3.0, 0},
                              {3.5, 0},  {4.0, kRisenAtHalf}, {4.5, 10}, {5.0, 10}, {5.5, 5}, {6.0, 0},
                              {6.25, 0}, {7.0, kRisenAtHalf}};
    for (const Sample& sample : samples) {
        RunTo(sample.at);
        EXPECT_NEAR(t->position().y, sample.y, 1e-3f) << "at " << sample.at << " s";
    }
    EXPECT_TRUE(s.IsActive());
    // 7 s holds two whole runs of 3 s and 1 s of the third.
    EXPECT_EQ(s.CompletedLoops(), 2);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsWithoutCallbacks) {
    int calls = 0;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveX(t, 1, 0.5f).SetEase(Ease::Linear));
    s.Append(Tween::MoveX(t, 3, 0.5f).SetEase(Ease::Linear));
    // Sits at the turning point, 1.0 s: it fires as the forward run ends and must not fire again
    // on the way back.
    s.AppendCallback([&] { ++calls; });
    s.SetLoops(2, LoopType::Yoyo);
    RunTo(0.75);
    EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
    RunTo(1.0);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(calls, 1);
    RunTo(1.25);  // back through the second leg
    EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
    RunTo(1.75);  // back through the first leg
    // The first leg goes from 0 to 1, and with 0.25 s left to rewind it is at its middle.
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    RunTo(2.0);
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RealTimeSequenceRunsAtTimeScaleZero) {
    // Reveals on the victory panel run while the game is stopped.
    Time::timeScale = 0;
    t->SetLocalScale(Vector3::zero());
    bool done = false;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutBack));
    s.AppendInterval(0.5f);
    // SetUpdate(true) puts the sequence on unscaled time, so it keeps pace with the fixture's
    // clock although the time scale is 0.
    s.SetUpdate(true).OnComplete([&] { done = true; });
    RunTo(0.25);
    EXPECT_GT(t->localScale().x, 1.0f);  // overshooting
    RunTo(0.5);
    EXPECT_EQ(t->localScale(), Vector3::one());
    RunTo(1.0);
    EXPECT_TRUE(done);
}

// Losing one of two joined tweens neither ends the sequence nor suppresses its completion.
TEST_F(SequenceTest, DestroyedTargetInsideASequenceLetsTheRestGoOn) {
    GameObject* coin = GameObject::Create("Coin");
    bool done = false;
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveX(coin->transform(), 5, 1.0f));
    s.Join(Tween::MoveX(t, 5, 1.0f));
    s.OnComplete([&] { done = true; });
    RunTo(0.5);
    Destroy(coin);
    RunTo(1.0);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->position().x, 5.0f);
}

TEST_F(SequenceTest, SequenceTiedToATargetStopsWithIt) {
    GameObject* owner = GameObject::Create("Door");
    bool done = false;
    Sequence s = Tween::NewSequence();
    // The owner is not the object being moved, so only the SetTarget tie can stop this sequence.
    s.Append(Tween::MoveX(t, 5, 1.0f)).SetTarget(owner).OnComplete([&] { done = true; });
    RunTo(0.5);
    // Read before Destroy: the later comparison shows that the sequence takes no further step once
    // its owner is destroyed.
    const float x = t->position().x;
    Destroy(owner);
    RunTo(1.5);
    EXPECT_FALSE(done);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(t->position().x, x);
}

TEST_F(SequenceTest, UntiedSequencesEndWithTheScene) {
    GameObject* kept = GameObject::Create("Music");
    DontDestroyOnLoad(kept);
    int calls = 0;
    Sequence untied = Tween::NewSequence();
    // The two callbacks add 1 and 10, so the final sum tells which of them ran; 10 means the tied
    // one alone.
    untied.AppendInterval(1.0f).AppendCallback([&] { ++calls; });
    Sequence tied = Tween::NewSequence();
    tied.AppendInterval(1.0f).AppendCallback([&] { calls += 10; }).SetTarget(kept);
    RunTo(0.5);
    // Plays a scene change by hand: modules are told first, then the scene's objects are unloaded.
    engine->ForEachModule([](EngineModule& m) { m.SceneUnloading(); });
    World::Current()->UnloadSceneObjects();
    RunTo(1.5);
    EXPECT_FALSE(untied.IsActive());
    EXPECT_EQ(calls, 10);
}

TEST_F(SequenceTest, KillStopsTheWholeTimelineAndKillCompleteFinishesIt) {
    int calls = 0;
    Sequence a = Tween::NewSequence();
    a.Append(Tween::MoveX(t, 5, 1.0f)).AppendCallback([&] { ++calls; });
    RunTo(0.5);
    a.Kill();
    const float x = t->position().x;
    RunTo(1.5);
    EXPECT_EQ(t->position().x, x);
    EXPECT_EQ(calls, 0);

    Sequence b = Tween::NewSequence();
    b.Append(Tween::MoveY(t, 5, 1.0f)).AppendCallback([&] { ++calls; }).OnComplete([&] { calls += 10; });
    RunTo(1.75);
    // Only 0.25 s into a 1 s move. Completing jumps to the end value and still runs the pending
    // callback (+1) and OnComplete (+10), giving 11.
    b.Kill(true);
    EXPECT_EQ(t->position().y, 5.0f);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, OnlyFreshTweensCanBeNested) {
    // Two frames of its own make this tween no longer fresh, so Append refuses it with a warning
    // and the duration stays 0.
    Tweener running = Tween::MoveX(t, 5, 1.0f);
    RunTo(0.1);
    Sequence s = Tween::NewSequence();
    s.Append(running);
    EXPECT_EQ(s.Duration(), 0.0f);
    EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
    // An endless tween would give the timeline no end, so it counts as a single run of 0.5 s.
    Tweener forever = Tween::MoveY(t, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    s.Append(forever);  // nested once, with a warning
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
    EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 2u);
}

// If the nested tween were freed both by itself and through its sequence, two later tweens could
// end up sharing one slot.
TEST_F(SequenceTest, ASequenceKilledBeforeItsFirstStepFreesItsTweenOnce) {
    // The nested tween is made after its sequence, so it comes later in the order of making.
    Sequence s = Tween::NewSequence();
    s.Append(Tween::MoveX(t, 5, 1.0f));
    s.Kill();
    RunTo(0.1);
    // Every tween made now has a slot of its own and runs at its own pace.
    std::vector<Transform*> movers;
    std::vector<Tweener> tweens;
    for (const char* name : {"A", "B", "C", "D"}) {
        movers.push_back(GameObject::Create(name)->transform());
        tweens.push_back(Tween::MoveX(movers.back(), 10, 1.0f).SetEase(Ease::Linear));
    }
    // The tweens were made at 0.1, so each is 0.5 s into its 1 s move: 10 * 0.5 = 5.
    RunTo(0.6);
    for (size_t i = 0; i < movers.size(); ++i) {
        EXPECT_TRUE(tweens[i].IsActive()) << i;
        EXPECT_NEAR(movers[i]->position().x, 5.0f, 1e-4f) << i;
    }
    EXPECT_EQ(Tween::ActiveCount(), 4);
}

}  // namespace
}  // namespace engine
