/*
 * Drives the lives store with a clock moved by hand: at most five lives, one coming back every
 * 1200 seconds. Lives() works out the count from the clock when asked, without a frame in between,
 * while the message that all lives are back comes from running frames. Lives and countdown live in
 * the preferences, so Restart can replace engine and store and still find them. Preferences and
 * clock must be set before the first store is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/WallClock.hpp"

namespace engine::test {
namespace {

constexpr double kStart = 1'800'000'000.0;

class LivesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        PlayerPrefs::OpenInMemory();
        WallClock::Set(kStart);
        LivesStore::ResetRunForTests();
        LivesStore::onAllLivesRecovered = [this](const std::string& text) { messages.push_back(text); };
        LivesStore::onLivesChanged = nullptr;
        Restart();
    }
    // The callback holds a pointer to this fixture and outlives it unless cleared here.
    void TearDown() override {
        _engine.reset();
        WallClock::Set(std::nullopt);
        LivesStore::onAllLivesRecovered = nullptr;
    }
    /// A new process: a new engine and store over the same preference store.
    void Restart() {
        // The old engine goes before the new one is made. Any store pointer taken earlier is stale
        // afterwards; store is set anew below.
        _engine.reset();
        LivesStore::ResetRunForTests();
        _engine = std::make_unique<Engine>(EngineConfig{});
        store = GameObject::Create("Lives")->AddComponent<LivesStore>();
    }
    void Frame() { _engine->Frame(1.0f / 60.0f); }

    std::unique_ptr<Engine> _engine;
    LivesStore* store = nullptr;
    std::vector<std::string> messages;
};

TEST_F(LivesStoreTest, FreshStoreIsFullAndNeverGoesBelowZero) {
    EXPECT_EQ(store->Lives(), 5);
    EXPECT_TRUE(store->HasMaxLives());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(store->ConsumeLife());
    EXPECT_FALSE(store->ConsumeLife());
    EXPECT_EQ(store->Lives(), 0);
    EXPECT_FALSE(store->HasMaxLives());
}

TEST_F(LivesStoreTest, GiveLivesIsCappedAtTheMaximum) {
    store->ConsumeLife();
    store->ConsumeLife();
    store->ConsumeLife();
    // From 2 lives: zero and negative gifts change nothing, 1 makes 3, and 10 stops at 5.
    const std::pair<int, int> cases[] = {{0, 2}, {-3, 2}, {1, 3}, {10, 5}};
    for (auto [give, lives] : cases) {
        store->GiveLives(give);
        EXPECT_EQ(store->Lives(), lives) << give;
    }
    // Messages are sent from a frame, so one has to run before their absence means anything.
    Frame();
    EXPECT_TRUE(messages.empty());  // given, not recovered
    EXPECT_EQ(store->SecondsToNextLife(), 0);
}

TEST_F(LivesStoreTest, LivesFollowTheClockBackAndForward) {
    Frame();
    struct Step {
        const char* what;
        double clockMove;  // seconds; negative = set back
        int consume;
        int lives;
    };
    // One life takes 1200 s, so 1199 + 1 brings the third. After the clock goes back an hour the
    // countdown starts again from the earlier time: 1199 s give nothing, one more gives the
    // fourth. The sixth loss in "all lost" is refused at 0. Then 1800 s bring one life and leave
    // 600 s over, which the next 600 s complete.
    const std::vector<Step> steps = {
        {"three lost", 0, 3, 2},
        {"just short of one life", 1199, 0, 2},
        {"first life back", 1, 0, 3},
        {"clock set back an hour", -3600, 0, 3},
        {"the countdown restarted at the set-back time", 1199, 0, 3},
        {"one life 20 minutes after the set-back", 1, 0, 4},
        {"clock far forward", 10 * 86400, 0, 5},
        {"all lost", 0, 6, 0},
        {"one and a half periods", 1800, 0, 1},
        {"remainder carried", 600, 0, 2},
    };
    for (const auto& s : steps) {
        WallClock::Advance(s.clockMove);
        for (int i = 0; i < s.consume; ++i) store->ConsumeLife();
        EXPECT_EQ(store->Lives(), s.lives) << s.what;
        EXPECT_GE(store->Lives(), 0);
        EXPECT_LE(store->Lives(), 5);
    }
    // The remainder was used up exactly, so a whole period lies ahead.
    EXPECT_DOUBLE_EQ(store->SecondsToNextLife(), 1200);
}

TEST_F(LivesStoreTest, NotificationComesWhenTheLastLifeIsBackWhileRunning) {
    Frame();
    store->ConsumeLife();
    store->ConsumeLife();
    // Two missing lives at 1200 s each.
    EXPECT_DOUBLE_EQ(store->FullAt(), kStart + 2400);
    WallClock::Advance(2399);
    Frame();
    EXPECT_TRUE(messages.empty());
    WallClock::Advance(1);
    Frame();
    EXPECT_EQ(messages, std::vector<std::string>{"All lives have been recovered!"});
    EXPECT_EQ(Log::Count("All lives have been recovered!"), 1);
    // A further frame at full lives must not repeat the message.
    Frame();
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LivesStoreTest, LivesAndCountdownSurviveARestart) {
    store->ConsumeLife();
    store->ConsumeLife();
    store->ConsumeLife();  // 2 lives, countdown from kStart
    WallClock::Advance(1500);
    Restart();
    EXPECT_EQ(store->Lives(), 3);
    // 1500 s are one life and 300 s towards the next, so 900 s remain.
    EXPECT_DOUBLE_EQ(store->SecondsToNextLife(), 900);
    EXPECT_EQ(PlayerPrefs::GetInt(LivesStore::kLivesKey), 3);

    // Everything came back while the game was closed: no in-game message for it.
    WallClock::Advance(5000);
    // Two lives were missing and 900 + 1200 = 2100 s would have been enough.
    Restart();
    Frame();
    EXPECT_TRUE(store->HasMaxLives());
    EXPECT_TRUE(messages.empty());
}

TEST_F(LivesStoreTest, DamagedStoredValuesAreBroughtBackInRange) {
    struct Case {
        int lives;
        std::string start;
        int expected;
    };
    const Case cases[] = {{-3, "", 0}, {99, "", 5}, {2, "garbage", 2}, {2, "nan", 2}};
    for (const auto& c : cases) {
        // Written past the running store, which must therefore read and check the preferences
        // again on each call. Counts are pulled into 0 to 5; an unusable start time leaves the
        // count alone.
        PlayerPrefs::SetInt(LivesStore::kLivesKey, c.lives);
        PlayerPrefs::SetString(LivesStore::kRecoveryStartKey, c.start);
        EXPECT_EQ(store->Lives(), c.expected) << c.lives << " " << c.start;
    }
    // The broken countdown restarted from now.
    WallClock::Advance(1200);
    // The last case left 2 lives, and one full period adds one.
    EXPECT_EQ(store->Lives(), 3);
}

TEST(WallClockTest, HeadlessClockStartsFromAFixedEpochAndFollowsRealTime) {
    WallClock::Set(std::nullopt);
    Engine engine(EngineConfig{});
    EXPECT_DOUBLE_EQ(WallClock::NowSeconds(), WallClock::kHeadlessEpoch);
    // 60 frames of 0.5 s make the 30 s expected below.
    engine.RunFrames(60, 0.5f);
    EXPECT_DOUBLE_EQ(WallClock::NowSeconds(), WallClock::kHeadlessEpoch + 30);
}

}  // namespace
}  // namespace engine::test
