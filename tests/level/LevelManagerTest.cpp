// The level controller through the level template: required stars and the lock marker, the
// countdown text, completion and the rating page, death without a rewarded video, and the
// star listener across a scene replacement.

#include <climits>
#include <string>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "framework/EventDispatcherExtension.hpp"
#include "level/SetupLevel.hpp"
#include "meta/GameData.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

// Tests the level controller by building small levels from text, or loading a scene, then acting
// on it from outside: posting star events, calling Completed, hurting the player through the
// health manager, or setting its time directly. Results are read from its public fields, its text
// and images, the page shown, the sounds played and the stored values. The table-driven tests that
// rebuild the level call Fresh() before each case. Where a case depends on stored values, they are
// written before Build, so the level starts with them in place.
class LevelManagerTest : public GameFixture {};

// The rows fit 80 percent of the stars, rounded down: 7 stars give 5.6, so 5 are required, and 1
// star gives 0.8, so none are. With none required the level is unlocked from the start. The
// marker's x fits 310 * required / stars cut to a whole number: 5 of 7 gives 221, and 4 of 5 gives
// 248.
struct StarCase {
    int stars;
    int required;
    float lockX;
    bool unlockedAtStart;
};

TEST_F(LevelManagerTest, RequiredStarsAndLockMarker) {
    const std::vector<StarCase> cases = {
        {10, 8, 248, false}, {7, 5, 221, false}, {1, 0, 0, true}, {0, 0, 0, true}, {5, 4, 248, false},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        Fresh();
        Build(LevelText(R"({"timeLevel": 60, "starInScenesCount": )" + std::to_string(c.stars) + "}"));
        LevelManager* level = Level();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->starRequied, c.required);
        EXPECT_EQ(level->starInScenesCount, c.stars);
        GameObject* lock = level->lockGo.Get();
        ASSERT_NE(lock, nullptr);
        // The inner parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in the initializer would split the macro's arguments.
        EXPECT_EQ(lock->transform()->localPosition(), (Vector3{c.lockX, -43, 0}));
        EXPECT_EQ(level->unlockGo->activeSelf(), c.unlockedAtStart);
        EXPECT_EQ(level->starCollectText->text, "0/" + std::to_string(c.stars));
        EXPECT_EQ(level->sliderStar->fillAmount, 0.0f);  // no NaN for a level without stars
    }
}

// Five stars require four, so the unlock must come exactly on the fourth event, with one star
// still uncollected.
TEST_F(LevelManagerTest, CollectStarCountsAndUnlocksAtTheRequiredCount) {
    Build(LevelText(R"({"timeLevel": 60, "starInScenesCount": 5})"));
    Frame();
    LevelManager* level = Level();
    for (int i = 1; i <= 4; ++i) {
        // No frame runs between the post and the checks, so the listener has to update the count
        // and the unlock marker during the call itself.
        EventDispatcherExtension::PostEvent(level, EventID::CollectStar);
        EXPECT_EQ(level->starCollected, i);
        EXPECT_EQ(level->unlockGo->activeSelf(), i >= 4) << i;
    }
    EXPECT_EQ(level->starCollectText->text, "4/5");
    EXPECT_FLOAT_EQ(level->sliderStar->fillAmount, 0.8f);
}

struct CountdownCase {
    float time;
    std::string text;
};

TEST_F(LevelManagerTest, CountdownText) {
    const std::vector<CountdownCase> cases = {
        {65.5f, "01:05"},    {0.4f, "00:00"}, {-3.0f, "00:00"},   {60.0f, "01:00"},   {59.9996f, "01:00"},
        {59.9994f, "00:59"}, {1.0f, "00:01"}, {0.9996f, "00:01"}, {0.9994f, "00:00"},
    };
    Build(LevelText(R"({"timeLevel": 60})"));
    Frame();
    LevelManager* level = Level();
    level->isGameRunning = false;  // the time stays exactly where the case puts it
    for (const CountdownCase& c : cases) {
        level->time = c.time;
        // The text is refreshed by the frame, not by the assignment to time, and this goes on
        // while the game is not running.
        Frame();
        EXPECT_EQ(level->timeCountDownText->text, c.text) << c.time;
    }
}

TEST_F(LevelManagerTest, CountdownRunsOnGameTimeAndPastZeroWithoutEndingTheLevel) {
    Build(LevelText(R"({"timeLevel": 1})"));
    Frame();
    LevelManager* level = Level();
    EXPECT_TRUE(level->isGameRunning);
    RunFor(2.0f);
    // The single frame before RunFor counts down too, hence the extra kFrame. The tolerance
    // absorbs float error summed over many small steps.
    EXPECT_NEAR(level->time, 1.0f - 2.0f - kFrame, 1e-3f);
    // The countdown value itself goes below zero; only the displayed text stops at 00:00.
    EXPECT_LT(level->timeCountDown.totalMilliseconds, 0);
    EXPECT_EQ(level->timeCountDownText->text, "00:00");
    EXPECT_TRUE(level->isGameRunning);
    EXPECT_EQ(Page(), "GamePage");

    const float before = level->time;
    engine::Time::timeScale = 0;  // paused: the countdown stands still
    RunFor(0.5f);
    engine::Time::timeScale = 1;
    EXPECT_EQ(level->time, before);
}

// The page depends on the count after the win: 4 and 9 become 5 and 10 and ask for a rating, while
// 3, 5 and 0 do not. A player who has already rated gets the normal page even on the fifth win.
struct WinCase {
    int winsBefore;
    bool rated;
    std::string page;
};

TEST_F(LevelManagerTest, CompletionCountsWinsAndAsksForARatingEveryFifthWin) {
    const std::vector<WinCase> cases = {
        {3, false, "CompletedPage"}, {4, false, "RatePage"}, {5, false, "CompletedPage"},
        {4, true, "CompletedPage"},  {9, false, "RatePage"}, {0, false, "CompletedPage"},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE("wins before " + std::to_string(c.winsBefore) + (c.rated ? ", rated" : ""));
        Fresh();
        engine::PlayerPrefs::SetInt("WinCount", c.winsBefore);
        GameData::SetRated(c.rated);
        Build(LevelText(R"({"timeLevel": 60})"));
        Frame();
        Level()->Completed();
        RunFor(0.1f);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("WinCount"), c.winsBefore + 1);
        EXPECT_EQ(Page(), c.page);
        EXPECT_FALSE(Level()->isGameRunning);
    }
}

// A negative coin balance counts as zero before the win pays in, so -50 ends at 3, not -47. The
// win count has no such floor: INT_MIN just goes up by one. The stored hearts must come back
// unchanged, so the minimum of one heart applies when they are read and is not written back.
struct HostileStoreCase {
    std::string key;
    int stored;
    int expected;  // read back after a win that collected 3 stars
};

// Values from a hand-edited store at the ends of int's range: a win pays into them without
// wrapping round, and the level can be won whatever the stored hearts say.
TEST_F(LevelManagerTest, AWinOverHandEditedStoreValuesSaturatesInsteadOfWrapping) {
    const std::vector<HostileStoreCase> cases = {
        {"CoinGame", INT_MAX, INT_MAX}, {"CoinGame", INT_MAX - 1, INT_MAX},
        {"CoinGame", -50, 3},           {"CoinTotal", INT_MAX, INT_MAX},
        {"WinCount", INT_MAX, INT_MAX}, {"WinCount", INT_MIN, INT_MIN + 1},
        {"HeathPlayer", 0, 0},          {"HeathPlayer", -7, -7},
    };
    for (const HostileStoreCase& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
        Fresh();
        engine::PlayerPrefs::SetInt(c.key, c.stored);
        Build(LevelText(R"({"timeLevel": 60, "starInScenesCount": 5})"));
        Frame();
        // Stored hearts below one still give the player one heart: alive, and able to win.
        EXPECT_GE(GameData::HeathPlayer(), 1);
        // Three stars are what the coin rows expect to be paid in. They are one short of the four
        // required, but Completed is called directly and does not depend on the unlock.
        for (int i = 0; i < 3; ++i) EventDispatcherExtension::PostEvent(Level(), EventID::CollectStar);
        Level()->Completed();
        RunFor(0.1f);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), c.expected);
        EXPECT_GE(GameData::Coin(), 0);
    }
}

TEST_F(LevelManagerTest, DeathWithoutRewardedVideoEndsInGameOverAfterSevenTenthsWithOneLifeUsed) {
    Build(LevelText(R"({"timeLevel": 60})"));
    Frame();
    engine::LivesStore* lives = Find<engine::LivesStore>();
    ASSERT_NE(lives, nullptr);
    const int livesBefore = lives->Lives();
    LevelManager* level = Level();
    level->time = 40;
    // Three is the player's full health here. The hit only lowers the health; the death itself
    // starts in the next frame.
    HealthManager::Instance()->HurtPlayer(3);
    Frame();  // the health manager notices and starts the death
    EXPECT_FALSE(level->isGameRunning);
    EXPECT_NEAR(LevelManager::timeSave, 40.0f - kFrame, 1e-4f);  // the countdown ran in the frame of death
    // Passes whether the lookup no longer finds the player or finds it inactive.
    EXPECT_FALSE(Object("Player") && Object("Player")->activeInHierarchy());
    EXPECT_EQ(Plays("splat"), 1);
    EXPECT_NE(engine::GameObject::Find("DeadEffect"), nullptr);

    // One frame plus 0.65 s is still short of the 0.7 s wait, so page, sound and lives must be
    // untouched. The further 0.1 s below crosses it.
    RunFor(0.65f);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_EQ(Plays("deadSfx"), 0);
    EXPECT_EQ(lives->Lives(), livesBefore);

    RunFor(0.1f);
    EXPECT_EQ(Page(), "GameOverPage");
    EXPECT_EQ(Plays("deadSfx"), 1);
    EXPECT_EQ(lives->Lives(), livesBefore - 1);

    RunFor(2.0f);  // nothing more: one death, one life
    EXPECT_EQ(lives->Lives(), livesBefore - 1);
    EXPECT_EQ(Plays("splat"), 1);
}

TEST_F(LevelManagerTest, DeathWithRewardedVideoOffersTheRevive) {
    API::testRewardResult = true;
    Build(LevelText(R"({"timeLevel": 60})"));
    Frame();
    engine::LivesStore* lives = Find<engine::LivesStore>();
    const int livesBefore = lives->Lives();
    HealthManager::Instance()->HurtPlayer(3);
    RunFor(0.8f);
    EXPECT_EQ(Page(), "RewinPage");
    // Offering the revive costs nothing yet: the life is still there while the offer is shown.
    EXPECT_EQ(lives->Lives(), livesBefore);
}

TEST_F(LevelManagerTest, DeathSequenceGoesOnWhenThePlayerIsDestroyedDuringItsWait) {
    Build(LevelText(R"({"timeLevel": 60})"));
    Frame();
    HealthManager::Instance()->HurtPlayer(3);
    Frame();  // the death starts
    // The death has already hidden the player, so the search passes true to include inactive
    // objects.
    engine::GameObject* player = engine::FindObjectOfType<PlayerController>(true)->gameObject();
    engine::Destroy(player);  // something cleans the spent body up before the 0.7 s are over
    RunFor(0.8f);
    // Confirms that the player is really gone, so the sound and page below come from a sequence
    // that no longer had it.
    EXPECT_EQ(Find<PlayerController>(), nullptr);
    EXPECT_EQ(Plays("deadSfx"), 1);
    EXPECT_EQ(Page(), "GameOverPage");
}

TEST_F(LevelManagerTest, CollectStarAfterTheSceneWasReplacedDoesNotReachTheOldController) {
    Load("scenes/tests/Spine.json");
    Frame();
    // The Ref does not keep the controller alive: it tests false once the scene replacement has
    // destroyed it, where a raw pointer would dangle.
    Ref<LevelManager> old = Level();
    Load("scenes/tests/Spine.json");
    Frame();
    LevelManager* fresh = Level();
    ASSERT_NE(fresh, old.Get());
    EXPECT_FALSE(old);
    // Exactly one listener means the old controller removed its own and the new one registered
    // once; a leftover would make it two.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::CollectStar), 1);
    EventDispatcherExtension::PostEvent(fresh, EventID::CollectStar);
    EXPECT_EQ(fresh->starCollected, 1);
    for (const auto& w : engine::Log::Texts(engine::LogLevel::Warning))
        EXPECT_EQ(w.find("Error when PostEvent"), std::string::npos) << w;
}

TEST_F(LevelManagerTest, LevelDataReportsTimeHeartsAndStars) {
    Build(LevelText(R"({"timeLevel": 65.5, "starInScenesCount": 6})"));
    Frame();
    LevelManager* level = Level();
    EventDispatcherExtension::PostEvent(level, EventID::CollectStar);
    EventDispatcherExtension::PostEvent(level, EventID::CollectStar);
    HealthManager::Instance()->HurtPlayer(1);
    level->isGameRunning = false;
    // 30.25 is exact in binary, so the millisecond value can be compared for equality. With the
    // game stopped, the next frame carries it into timeCountDown without counting down.
    level->time = 30.25f;
    Frame();
    LevelData data = level->GetLevelData();
    EXPECT_EQ(data.timeCountDown.totalMilliseconds, 30250);
    EXPECT_EQ(data.heart, 2);
    EXPECT_EQ(data.starCollected, 2);
    EXPECT_EQ(data.starInScene, 6);
    // Each collected star is worth one coin here, so two stars give two.
    EXPECT_EQ(level->GetCoinCollect(), 2);
    EXPECT_EQ(level->GetPlayer(), Object("Player"));
}

}  // namespace
}  // namespace starlock::test
