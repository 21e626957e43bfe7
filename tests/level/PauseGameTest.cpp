// The level's pause menu and its other pages: pausing, restarting, the next level, buying lives,
// the game-over page's way out and the rating page.

#include <gtest/gtest.h>

#include "engine/EventSystem.hpp"
#include "engine/Text.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "level/PauseGame.hpp"
#include "meta/GameData.hpp"
#include "meta/ToastMgr.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Exercises the menus around a level through real key taps and clicks, with direct calls where a
// button is not the point. A level is loaded under a scene name because restart and next work from
// the active scene and the build list. Loads are not followed to the end: the tests read the
// requested name from LoadingSceneManager. Time scale, respawn position, active stars and the
// requested scene are static, so they are reset or set on purpose between cases. Lives and coins
// are set before an action so that its price can be read from the difference.
class PauseGameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The build list decides whether a following level exists, so it has to be in place before
        // a test asks for the next scene.
        engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2"});
    }
    void TearDown() override {
        // A test may end while paused with a time scale of 0. The value is global, so it is
        // restored before the base class cleans up.
        engine::Time::timeScale = 1;
        GameFixture::TearDown();
    }
    // An inline level that the scene manager knows by `name`.
    void LoadLevelNamed(const std::string& name) {
        std::string text = LevelText(R"({"timeLevel": 60})");
        // Swaps the template's scene name, which is 12 characters long, for the wanted one. If the
        // template no longer held that text, find would return npos and replace would throw
        // std::out_of_range.
        text.replace(text.find("tests/Inline"), 12, name);
        LoadAsScene(text);
        RunFor(0.1f);
    }
    PauseGame* Pause() const { return Find<PauseGame>(); }
    engine::LivesStore* Lives() const { return Find<engine::LivesStore>(); }
    void SetLives(int n) {
        engine::LivesStore* lives = Lives();
        while (lives->Lives() > n) lives->ConsumeLife();
        // After the loop the count is at or below n, so the difference is never negative, and it
        // is 0 when the loop did the work.
        lives->GiveLives(n - lives->Lives());
    }
};

TEST_F(PauseGameTest, PauseKeysAndButtonsStopAndRestartTime) {
    LoadLevelNamed("Level_1");
    for (engine::KeyCode key :
         {engine::KeyCode::Escape, engine::KeyCode::P, engine::KeyCode::JoystickButton7}) {
        // The same key has to open and close the menu. A full round per key brings the level back
        // to running before the next key is tried.
        Tap(key);
        EXPECT_EQ(Page(), "PausePage") << engine::KeyName(key);
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        EXPECT_FALSE(Level()->isGameRunning);
        const float left = Level()->time;
        // The 0.5 s pass with a time scale of 0, so the countdown must be exactly the same
        // afterwards and not merely close.
        RunFor(0.5f);
        EXPECT_EQ(Level()->time, left) << "the countdown stands still";
        Tap(key);
        EXPECT_EQ(Page(), "GamePage") << engine::KeyName(key);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_TRUE(Level()->isGameRunning);
    }
    Click("Level/Canvas/GamePage/PauseButton");
    EXPECT_EQ(Page(), "PausePage");
    Click("Level/Canvas/PausePage/Panel/Resume");
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// The arrows run the player; the gamepad's south button jumps. Neither may give the HUD's pause
// or jump button the focus, or every jump from a pad would press it.
TEST_F(PauseGameTest, RunningAndJumpingNeverFocusOrPressTheHudButtons) {
    LoadLevelNamed("Level_1");
    for (engine::KeyCode key : {engine::KeyCode::RightArrow, engine::KeyCode::LeftArrow,
                                engine::KeyCode::UpArrow, engine::KeyCode::DownArrow}) {
        Tap(key);
        EXPECT_EQ(engine::EventSystem::selectedGameObject(), nullptr) << engine::KeyName(key);
    }
    // These keys confirm whatever has the focus. With the pause button selected, the tap would
    // open the pause page and set the time scale to 0.
    for (engine::KeyCode key : {engine::KeyCode::JoystickButton0, engine::KeyCode::Return}) {
        Tap(key);
        EXPECT_EQ(Page(), "GamePage") << engine::KeyName(key);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

TEST_F(PauseGameTest, RestartNeedsALifeAndStartsAFreshAttemptWithoutUsingOne) {
    LoadLevelNamed("Level_1");
    // With no lives the restart is refused before anything else happens: no scene is requested and
    // the game stays paused.
    SetLives(0);
    Click("Level/Canvas/GamePage/PauseButton");
    Click("Level/Canvas/PausePage/Panel/Restart");
    EXPECT_EQ(Page(), "RefillPage");
    EXPECT_TRUE(LoadingSceneManager::_sceneToLoad.empty()) << "nothing loads";
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "still paused behind the refill page";

    SetLives(3);
    // Leaves traces of an old attempt, so that the zero position and the empty star list below
    // must come from the restart itself.
    LevelManager::currentPos = {4, 2, 0};
    LevelManager::activeStar = {1, 2};
    // Called directly because the refill page is on show by now and the pause panel with its
    // Restart button is no longer the current page.
    Pause()->ReStartLevel();
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Level_1");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(LevelManager::currentPos, (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(LevelManager::activeStar.empty());
    EXPECT_EQ(Lives()->Lives(), 3) << "restarting takes no life";
}

TEST_F(PauseGameTest, NextGoesToTheFollowingBuiltLevelOrToTheMenuAfterTheLast) {
    struct Case {
        const char* active;
        std::vector<std::string> list;
        const char* next;
    };
    // The second case lacks Level_2 in the build list, so the menu follows. In the third, Level_31
    // is built but Level_30 still leads to the menu, so the list alone does not decide.
    const Case cases[] = {
        {"Level_1", {"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2"}, "Level_2"},
        {"Level_1", {"Splash", "Main_Menu", "LoadingScreen", "Level_1"}, "Main_Menu"},
        {"Level_30", {"Splash", "Main_Menu", "LoadingScreen", "Level_30", "Level_31"}, "Main_Menu"},
    };
    for (const Case& c : cases) {
        Fresh();
        // The requested scene is static and would otherwise survive from the case before.
        LoadingSceneManager::ResetForTests();
        engine::SceneManager::SetBuildList(c.list);
        LoadLevelNamed(c.active);
        EXPECT_EQ(PauseGame::NextSceneName(), c.next) << c.active;
    }
    // Next itself: the interstitial answers at once, the attempt is cleared and the move starts.
    LevelManager::activeStar = {3};
    // Level_30 from the last case is still loaded, which is why the expected target is Main_Menu.
    Pause()->NextLevel();
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Main_Menu");
    EXPECT_TRUE(LevelManager::activeStar.empty());
}

TEST_F(PauseGameTest, BuyingLivesChecksCoinsAndFullLives) {
    // The cases show the prices: id 1 takes 10 coins for one life, and id 2 takes 50 coins and
    // brings 0 lives to 5. Full lives or an unknown id such as 7 change nothing. Too few coins
    // lead to the shop page with a toast.
    struct Case {
        int coins, lives, id;
        int coinsAfter, livesAfter;
        const char* page;
        const char* toast;
    };
    const Case cases[] = {
        {9, 3, 1, 9, 3, "ShopPage", "Out of Coin"}, {10, 3, 1, 0, 4, "GameOverPage", ""},
        {60, 0, 2, 10, 5, "GameOverPage", ""},      {100, 5, 1, 100, 5, "GameOverPage", ""},
        {100, 5, 2, 100, 5, "GameOverPage", ""},    {100, 2, 7, 100, 2, "GameOverPage", ""},
    };
    for (const Case& c : cases) {
        Fresh();
        LoadingSceneManager::ResetForTests();
        LoadLevelNamed("Level_1");
        GameData::SetCoin(c.coins);
        SetLives(c.lives);
        // Opens a known page first, so that GameOverPage in the table means the purchase did not
        // switch to another page.
        if (UIManager* ui = UIManager::Instance()) ui->ShowPage("GameOverPage");
        Pause()->OnPressRefill(c.id);
        Frame();
        EXPECT_EQ(GameData::Coin(), c.coinsAfter) << c.coins << " coins, id " << c.id;
        EXPECT_EQ(Lives()->Lives(), c.livesAfter) << c.coins << " coins, id " << c.id;
        EXPECT_EQ(Page(), c.page);
        EXPECT_EQ(Find<ToastMgr>()->CurrentToast(), c.toast);
    }
}

TEST_F(PauseGameTest, GameOverShowsTheLivesLeftAndLeadsOut) {
    LoadLevelNamed("Level_1");
    SetLives(2);
    // Game over takes one of the two lives, so the page has to show 1 and the restart further down
    // is still allowed.
    Level()->GameOver();
    Frame();
    EXPECT_EQ(Page(), "GameOverPage");
    auto* lives = FindAny("Lives")->GetComponent<engine::Text>();
    EXPECT_EQ(lives->text, "Lives left: 1") << "the used life is shown";
    Click("Level/Canvas/GameOverPage/Panel/GetLives");
    EXPECT_EQ(Page(), "RefillPage");
    Tap(engine::KeyCode::Escape);
    EXPECT_EQ(Page(), "GameOverPage") << "back leads to the page before";
    Click("Level/Canvas/GameOverPage/Panel/Restart");
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Level_1");
}

TEST_F(PauseGameTest, TheFifthWinIsRecordedBeforeTheRatingPageAndPaidOnce) {
    LoadLevelNamed("Level_1");
    // Four stored wins make the coming completion the fifth, which brings up the rating page
    // before the completed page.
    engine::PlayerPrefs::SetInt("WinCount", 4);
    GameData::SetCoin(5);
    Level()->starCollected = 3;
    Level()->Completed();
    Frame();
    EXPECT_EQ(Page(), "RatePage");
    EXPECT_EQ(GameData::GetlevelUnlock(), 1) << "recorded before the player answers";
    // The 5 coins held before plus one for each of the 3 stars make 8.
    EXPECT_EQ(GameData::Coin(), 8);
    Click("Level/Canvas/RatePage/Panel/Later");
    EXPECT_EQ(Page(), "CompletedPage");
    // Gives the victory panel time to run, since a second payment would come from there and raise
    // the coins to 11.
    RunFor(1.0f);
    EXPECT_EQ(GameData::Coin(), 8) << "the victory panel does not pay again";
    // The page is opened again by hand because Later has already closed it. Answering Yes then
    // adds 25 to the 8 coins, which makes 33.
    if (UIManager* ui = UIManager::Instance()) ui->ShowPage("RatePage");
    Click("Level/Canvas/RatePage/Panel/Yes");
    EXPECT_EQ(GameData::Coin(), 33) << "rating pays 25";
    EXPECT_TRUE(GameData::Rated());
    EXPECT_EQ(Page(), "CompletedPage");
}

}  // namespace
}  // namespace starlock::test
