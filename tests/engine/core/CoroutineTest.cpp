// Timed sequences through the real loop: game-time and real-time waits at time scale 0, nested
// sequences, stopping by handle and by name, and what deactivation and disabling do to them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/World.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Registry.hpp"
#include "engine/Time.hpp"
#include "support/SceneFixture.hpp"

namespace {

using namespace engine;

// Runs small coroutines on a test behaviour and compares the log they leave, entry by entry, with
// the order expected. The sequences append tagged words to one shared log; a test starts some of
// them, advances the loop by a set number of frames, then takes the log, which empties it for the
// next check. A parent and a child object both carry the behaviour, so ownership and activation
// can be told apart. The log is global, so the set-up clears it, and the expected lists depend on
// where a test last took it.
std::vector<std::string> g_seq;

class Sequencer final : public Behaviour {
public:
    bool ready = false;

    // The tag is taken by value because a coroutine keeps its by-value parameters in its own
    // frame; a reference to the caller's temporary string would be dead by the time the wait ends.
    // The begin entry is written inside the StartCoroutine call, the end entry on the frame that
    // completes the wait.
    Coroutine GameWait(std::string tag, float seconds) {
        g_seq.push_back(tag + ":begin");
        co_await WaitForSeconds{seconds};
        g_seq.push_back(tag + ":end");
    }
    Coroutine RealWait(std::string tag, float seconds) {
        g_seq.push_back(tag + ":begin");
        co_await WaitForSecondsRealtime{seconds};
        g_seq.push_back(tag + ":end");
    }
    // Has no exit, so it goes on until it is stopped or its owner goes. Nothing is written before
    // the first wait: entry 0 appears one frame after the start, and the number then rises by one
    // per resumed frame.
    Coroutine Forever(std::string tag) {
        for (int i = 0;; ++i) {
            co_await NextFrame{};
            g_seq.push_back(tag + ":" + std::to_string(i));
        }
    }
    Coroutine Inner(std::string tag) {
        g_seq.push_back(tag + ":inner-begin");
        co_await WaitForSeconds{0.1f};
        g_seq.push_back(tag + ":inner-end");
    }
    Coroutine Outer(std::string tag) {
        g_seq.push_back(tag + ":outer-begin");
        co_await Inner(tag);
        g_seq.push_back(tag + ":after-inner");
        // The changed tag tells the two inner runs apart in the log: with "n" the first writes
        // n:inner-begin and the second n2:inner-begin.
        co_await Inner(tag + "2");
        g_seq.push_back(tag + ":outer-end");
    }
    Coroutine Until() {
        // The condition reads the field through this, so a test can flip it between frames. No
        // begin entry is written, so this sequence is invisible in the log until it ends.
        co_await WaitUntil{[this] { return ready; }};
        g_seq.push_back("until:end");
    }
    Coroutine DeactivateSelf() {
        g_seq.push_back("self:before");
        co_await NextFrame{};
        gameObject()->SetActive(false);
        g_seq.push_back("self:after-deactivate");  // runs on to the next wait, then stops
        co_await NextFrame{};
        g_seq.push_back("self:never");
    }
    Coroutine DestroySelf() {
        co_await NextFrame{};
        // Destroy only marks the object here. The coroutine therefore still reaches the next line,
        // and is cut off at the wait after it, when the object is freed at the end of the frame.
        Destroy(gameObject());
        g_seq.push_back("destroy:same-frame");
        co_await NextFrame{};
        g_seq.push_back("destroy:never");
    }
    Coroutine Throws() {
        // The wait moves the throw out of the StartCoroutine call and into the loop's resumption,
        // which is the place where the error has to be caught.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    // A sequence started while the object is being freed outlives its owner.
    bool startOnDestroy = false;
    void OnDestroy() override {
        if (startOnDestroy) StartCoroutine(GameWait("late", 0.1f));
    }
};

class Sequences : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene text below names its components by type, so the type must be registered before
        // the load.
        Registry::Instance().Register<Sequencer>("Sequencer");
        g_seq.clear();
        auto loaded = LoadInline(R"({"objects": [{"name": "Host", "components": [{"type": "Sequencer"}],
                                      "children": [{"name": "Kid", "components": [{"type": "Sequencer"}]}]}]})");
        host = loaded.roots[0]->GetComponent<Sequencer>();
        kid = loaded.roots[0]->transform()->GetChild(0)->gameObject()->GetComponent<Sequencer>();
        // Takes the load frame out of the way: tests begin at game time 0.1, with the first frame
        // of both behaviours already run.
        Frames(1, 0.1f);
    }
    std::vector<std::string> Take() { return std::exchange(g_seq, {}); }

    // Plain pointers into the loaded scene, not owners. Once a test has destroyed the object they
    // must not be used, which is why the self-destruction test checks through a Ref.
    Sequencer* host = nullptr;
    Sequencer* kid = nullptr;
};

TEST_F(Sequences, AtTimeScaleZeroGameWaitsStandStillAndRealWaitsGoOn) {
    host->StartCoroutine(host->GameWait("game", 0.45f));
    host->StartCoroutine(host->RealWait("real", 0.5f));
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"game:begin", "real:begin"}));  // run at once to the first wait
    Time::timeScale = 0;
    Frames(10, 0.1f);  // a second of real time
    EXPECT_EQ(Take(), (std::vector<std::string>{"real:end"}));
    EXPECT_EQ(host->RunningCoroutineCount(), 1);
    Time::timeScale = 1;
    // The frames at scale 0 added nothing to the game wait, so it starts counting here: four
    // frames give 0.4 s, short of 0.45, and the fifth gives 0.5 and ends it.
    Frames(4, 0.1f);
    EXPECT_TRUE(Take().empty());
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"game:end"}));
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

TEST_F(Sequences, GameWaitEndsOnTheFrameItsTimeIsReached) {
    // Both sides of the threshold: 0.25 s of game time at 0.1 s frames ends on the third frame.
    host->StartCoroutine(host->GameWait("w", 0.25f));
    Take();
    Frames(2, 0.1f);
    EXPECT_TRUE(Take().empty());
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"w:end"}));
    // Half speed: 0.18 game seconds need 4 frames of 0.1 s.
    Time::timeScale = 0.5f;
    host->StartCoroutine(host->GameWait("half", 0.18f));
    Take();
    // At half speed a 0.1 s frame adds 0.05 game seconds: three frames make 0.15, below 0.18, and
    // the fourth makes 0.20.
    Frames(3, 0.1f);
    EXPECT_TRUE(Take().empty());
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"half:end"}));
}

// A wait of 0 s still gives up the current frame. If it completed at once, zero:end would be
// swallowed by the Take before the first frame.
TEST_F(Sequences, ZeroWaitAndNextFrameLastUntilTheNextFrame) {
    host->StartCoroutine(host->GameWait("zero", 0));
    host->StartCoroutine(host->Forever("f"));
    Take();
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"zero:end", "f:0"}));
    Frames(2, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"f:1", "f:2"}));
}

TEST_F(Sequences, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    host->StartCoroutine(host->Outer("n"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"n:outer-begin", "n:inner-begin"}));
    Frames(1, 0.1f);
    // One frame does three things: the first inner wait ends, the outer sequence resumes without
    // losing a frame, and the second inner one runs up to its own wait.
    EXPECT_EQ(Take(), (std::vector<std::string>{"n:inner-end", "n:after-inner", "n2:inner-begin"}));
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"n2:inner-end", "n:outer-end"}));
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

TEST_F(Sequences, StopByNameStopsEveryRunningCopyOfThatNameOnly) {
    host->StartCoroutine(host->Forever("a1"), "Blink");
    host->StartCoroutine(host->Forever("a2"), "Blink");
    host->StartCoroutine(host->Forever("other"), "Other");
    kid->StartCoroutine(kid->Forever("kid"), "Blink");  // another behaviour's copy goes on
    // Stopped before a frame has passed, so neither a1 nor a2 ever writes an entry. The name is
    // looked up among this behaviour's own sequences, which leaves the kid's "Blink" alone.
    host->StopCoroutine(std::string("Blink"));
    EXPECT_EQ(host->RunningCoroutineCount(), 1);
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"other:0", "kid:0"}));
    host->StopCoroutine(std::string("Missing"));  // nothing to stop: harmless
    host->StopAllCoroutines();
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"kid:1"}));
}

// Covers a handle stopped twice, one whose sequence ended by itself on the first frame, and an
// empty one. All must be accepted without touching anything else.
TEST_F(Sequences, StopByHandleIsSafeAfterTheEnd) {
    CoroutineHandle h = host->StartCoroutine(host->Forever("h"));
    CoroutineHandle done = host->StartCoroutine(host->GameWait("short", 0));
    EXPECT_TRUE(h);
    Frames(2, 0.1f);
    host->StopCoroutine(h);
    host->StopCoroutine(h);
    host->StopCoroutine(done);  // long finished
    host->StopCoroutine(CoroutineHandle{});
    Take();
    Frames(2, 0.1f);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
}

TEST_F(Sequences, DeactivationStopsThemButDisablingDoesNot) {
    host->StartCoroutine(host->Forever("host"));
    kid->StartCoroutine(kid->Forever("kid"));
    host->SetEnabled(false);
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"host:0", "kid:0"}));
    // Deactivating the parent stops the sequences of the whole tree, and they stay stopped.
    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    EXPECT_EQ(kid->RunningCoroutineCount(), 0);
    // Activating the object again does not bring back stopped sequences; a behaviour that needs
    // them has to start them anew.
    host->gameObject()->SetActive(true);
    Frames(2, 0.1f);
    EXPECT_TRUE(Take().empty());
    // Starting on an inactive object is refused with a warning.
    kid->gameObject()->SetActive(false);
    // A refused start returns an empty handle, which tests as false, and the body does not run, so
    // not even late:begin would be written.
    EXPECT_FALSE(kid->StartCoroutine(kid->Forever("late"), "Late"));
    EXPECT_EQ(Log::Texts(LogLevel::Warning),
              (std::vector<std::string>{"Coroutine 'Late' couldn't be started because Kid is inactive"}));
}

TEST_F(Sequences, ASequenceDeactivatingItsOwnObjectRunsToItsNextWaitThenStops) {
    host->StartCoroutine(host->DeactivateSelf());
    host->StartCoroutine(host->Forever("sibling"));
    Frames(3, 0.1f);
    // The sibling started second, so its turn in the first frame comes after the deactivation. It
    // is already stopped by then, and sibling:0 is missing from the log.
    EXPECT_EQ(Take(), (std::vector<std::string>{"self:before", "self:after-deactivate"}));
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    EXPECT_FALSE(host->gameObject()->activeSelf());
}

TEST_F(Sequences, ASequenceDestroyingItsObjectEndsWithIt) {
    Ref<Sequencer> ref = host;
    host->StartCoroutine(host->DestroySelf());
    Frames(3, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"destroy:same-frame"}));
    EXPECT_FALSE(ref);
}

TEST_F(Sequences, WaitUntilIsCheckedOncePerFrame) {
    host->StartCoroutine(host->Until());
    Frames(3, 0.1f);
    EXPECT_TRUE(Take().empty());
    host->ready = true;
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"until:end"}));
}

TEST_F(Sequences, SequencesDueInTheSameFrameGoOnInTheOrderTheyStarted) {
    // Game time 0.1 now; all four come due in the frame that reaches 0.4, whatever their kind of
    // wait or their owner, and go on in the order they started (not in the order of their ends).
    host->StartCoroutine(host->GameWait("a", 0.25f));
    kid->StartCoroutine(kid->GameWait("k", 0.22f));
    host->StartCoroutine(host->RealWait("r", 0.27f));
    host->StartCoroutine(host->Until());
    kid->StartCoroutine(kid->GameWait("early", 0.05f));
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:begin", "k:begin", "r:begin", "early:begin"}));
    Frames(2, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"early:end"}));
    host->ready = true;
    // Due times were 0.35 for a, 0.32 for k and 0.37 for r. Sorting by due time would put k first;
    // the start order puts a first.
    Frames(1, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:end", "k:end", "r:end", "until:end"}));
    EXPECT_EQ(host->RunningCoroutineCount() + kid->RunningCoroutineCount(), 0);
}

TEST_F(Sequences, ASequenceStartedAsItsOwnerIsFreedEndsWithIt) {
    kid->startOnDestroy = true;
    host->StartCoroutine(host->Forever("host"));
    Destroy(kid->gameObject());
    Frames(1, 0.1f);  // the kid is freed at the end of this frame, its late sequence started
    EXPECT_EQ(Take(), (std::vector<std::string>{"host:0", "late:begin"}));
    // The late wait was 0.1 s, so late:end would show up within these three frames if the sequence
    // had survived its owner.
    Frames(3, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"host:1", "host:2", "host:3"}));
}

TEST_F(Sequences, InvokeRunsAfterGameTimeAndCanBeStoppedByName) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.25f, "Later");
    // Adding 10 instead of 1 makes the two calls distinguishable: a final count of 1 proves that
    // only the first ran, while 11 would mean the stop by name had no effect.
    host->Invoke([&] { calls += 10; }, 0.25f, "Cancelled");
    host->StopCoroutine(std::string("Cancelled"));
    Frames(2, 0.1f);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Sequences, AnErrorStopsOnlyThatSequenceWithALogLine) {
    host->StartCoroutine(host->Throws(), "Fragile");
    host->StartCoroutine(host->Forever("ok"));
    Frames(2, 0.1f);
    EXPECT_EQ(Log::Texts(LogLevel::Error),
              (std::vector<std::string>{"Timed sequence 'Fragile' stopped by an error: boom"}));
    // ok:0 belongs to the very frame in which the other sequence threw, so the error does not cut
    // short the rest of that frame's resumptions.
    EXPECT_EQ(Take(), (std::vector<std::string>{"ok:0", "ok:1"}));
    EXPECT_EQ(host->RunningCoroutineCount(), 1);
}

}  // namespace
