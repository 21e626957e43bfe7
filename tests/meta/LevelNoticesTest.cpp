// What the level tells the player in the real Level_1: the score and door count belong to play
// and hide behind the level's pages, the countdown's end is said once, and a screenshot (F12)
// says where it went.

#include <gtest/gtest.h>

#include <string>

#include "engine/Canvas.hpp"
#include "engine/Screenshot.hpp"
#include "level/HealthManager.hpp"
#include "meta/ShowOnPages.hpp"
#include "meta/ToastMgr.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Plays the real first level by key taps, damage and a shortened countdown, and checks which page
// is open, whether the score shows and what the current toast says. Each test starts the level
// first and then lets frames run after every action, since pages and toasts are read only after
// the game has had time to react.
class LevelNoticesTest : public GameFixture {
protected:
    void StartLevel1() {
        LoadBuildScene("Level_1");
        RunFor(0.5f);
    }
    static bool ScoreShown() {
        // A scene without this object reads as not shown, so the checks that expect true also
        // prove that it exists.
        auto* hud = engine::FindObjectOfType<ShowOnPages>();
        return hud && hud->IsShown();
    }
};

TEST_F(LevelNoticesTest, TheScoreShowsOnlyDuringPlay) {
    StartLevel1();
    ASSERT_EQ(Page(), "GamePage");
    EXPECT_TRUE(ScoreShown());
    Tap(engine::KeyCode::Escape);
    RunFor(0.3f);
    ASSERT_EQ(Page(), "PausePage");
    EXPECT_FALSE(ScoreShown()) << "behind the pause page";
    Tap(engine::KeyCode::Escape);
    RunFor(0.3f);
    ASSERT_EQ(Page(), "GamePage");
    EXPECT_TRUE(ScoreShown());
    HealthManager::Instance()->HurtPlayer(3);
    RunFor(1.0f);
    ASSERT_EQ(Page(), "GameOverPage");
    EXPECT_FALSE(ScoreShown()) << "behind game over";
}

TEST_F(LevelNoticesTest, TheEndOfTheCountdownIsSaidOnce) {
    StartLevel1();
    Level()->time = 0.5f;
    // After 0.3 s there are 0.2 s left on the clock; the next 0.4 s carry it past zero.
    RunFor(0.3f);
    // Only the start of the text is tested, so another toast may be showing at this point.
    EXPECT_NE(ToastMgr::Instance()->CurrentToast().rfind("Time is up!", 0), 0u) << "not yet";
    RunFor(0.4f);
    EXPECT_EQ(ToastMgr::Instance()->CurrentToast(), "Time is up! Play on: only the time star is lost.");
    // Long enough for the toast to go away; a message repeated after zero would still be on show.
    RunFor(3.0f);
    EXPECT_EQ(ToastMgr::Instance()->CurrentToast(), "") << "said once";
    EXPECT_EQ(Page(), "GamePage") << "and play goes on";
}

TEST_F(LevelNoticesTest, AScreenshotSaysWhereItWent) {
    StartLevel1();
    ASSERT_TRUE(engine::Screenshot::onSaved) << "the level tells the player about screenshots";
    // Calls the callback directly, so no picture is taken; the toast keeps the file name and drops
    // the folders.
    engine::Screenshot::onSaved("/home/player/.local/share/starlock/screenshot-20270104-180000.png", true);
    Frame();
    EXPECT_EQ(ToastMgr::Instance()->CurrentToast(), "Screenshot saved: screenshot-20270104-180000.png");
    engine::Screenshot::onSaved("/nowhere/screenshot.png", false);
    Frame();
    EXPECT_EQ(ToastMgr::Instance()->CurrentToast(), "Screenshot could not be saved");
}

}  // namespace
}  // namespace starlock::test
