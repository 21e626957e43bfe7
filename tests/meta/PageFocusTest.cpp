// What a keyboard or gamepad player meets on the level's pages in the real Level_1: a page always
// opens with a control focused that can be pressed, and Return presses it.

#include <gtest/gtest.h>

#include <string>

#include "engine/DrawList.hpp"
#include "engine/EventSystem.hpp"
#include "engine/LivesStore.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Selectable.hpp"
#include "engine/Text.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "level/HealthManager.hpp"
#include "level/LevelManager.hpp"
#include "meta/GameData.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class PageFocusTest : public GameFixture {
protected:
    /// Level_1 as the player meets it, with a rewarded video ready (the test switch shows it
    /// as watched to the end).
    void StartLevel1WithAVideoReady(int coins) {
        GameData::SetCoin(coins);
        API::testRewardResult = true;
        LoadBuildScene("Level_1");
        RunFor(0.2f);
    }
    static std::string Focused() {
        engine::GameObject* go = engine::EventSystem::selectedGameObject();
        return go ? go->transform()->Path() : std::string("<nothing>");
    }
    static bool FocusedCanBePressed() {
        engine::GameObject* go = engine::EventSystem::selectedGameObject();
        auto* s = go ? go->GetComponent<engine::Selectable>() : nullptr;
        return s && s->IsInteractable();
    }
};

// With too few coins the coin button reads "OUT OF COIN" and cannot be pressed; the page must
// not leave the focus on it (Return would do nothing while the countdown runs out).
TEST_F(PageFocusTest, TheReviveOfferFocusesAButtonThatCanBePressed) {
    struct Case {
        int coins;
        const char* focused;
    };
    for (const Case& c : {Case{5, "Level/Canvas/RewinPage/Panel/AdButton"},
                          Case{25, "Level/Canvas/RewinPage/Panel/CoinButton"}}) {
        Fresh();
        StartLevel1WithAVideoReady(c.coins);
        HealthManager::Instance()->HurtPlayer(3);
        RunFor(0.9f);
        ASSERT_EQ(Page(), "RewinPage") << c.coins << " coins";
        EXPECT_EQ(Focused(), c.focused) << c.coins << " coins";
        EXPECT_TRUE(FocusedCanBePressed()) << c.coins << " coins";

        Tap(engine::KeyCode::Return);
        RunFor(0.2f);
        EXPECT_EQ(Page(), "GamePage") << c.coins << " coins: Return revives";
        EXPECT_EQ(HealthManager::Instance()->GetCurrentHealth(), 3);
        EXPECT_EQ(GameData::Coin(), c.coins >= 20 ? c.coins - 20 : c.coins);
    }
}

// While the results come in (3 s) a Return meant to go on must not start a video: "x2 coins"
// does not take the focus; Next does when the buttons come up, and Escape goes to the menu.
TEST_F(PageFocusTest, TheVictoryPageFocusesNextAndEscapeGoesToTheMenu) {
    StartLevel1WithAVideoReady(0);
    Level()->starCollected = 4;
    Level()->Completed();
    Frame();
    ASSERT_EQ(Page(), "CompletedPage");
    EXPECT_NE(Focused(), "Level/Canvas/CompletedPage/VictoryContent/DoubleCoins");
    EXPECT_EQ(GameData::Coin(), 4);
    Tap(engine::KeyCode::Return);
    EXPECT_EQ(GameData::Coin(), 4) << "no video for a Return during the reveal";

    RunFor(3.0f);
    EXPECT_EQ(Focused(), "Level/Canvas/CompletedPage/VictoryContent/Buttons/Next");
    Tap(engine::KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "LoadingScreen");
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Main_Menu");
}

// The revive offer: Escape declines it (game over, one life), the coin button shows the price
// even when the coins are short, and a click that comes just too late for REVIVE, as the
// countdown ends, does not press what game over puts under the pointer.
TEST_F(PageFocusTest, TheReviveOfferShowsItsPriceEscapeDeclinesAndALateClickPressesNothing) {
    StartLevel1WithAVideoReady(5);
    HealthManager::Instance()->HurtPlayer(3);
    RunFor(0.9f);
    ASSERT_EQ(Page(), "RewinPage");
    auto label = [](const char* path) {
        return engine::EventSystem::FindByPath(path)->GetComponentInChildren<engine::Text>()->text;
    };
    EXPECT_EQ(label("Level/Canvas/RewinPage/Panel/CoinButton"), "OUT OF COIN (20)");
    auto* lives = Find<engine::LivesStore>();
    const int before = lives->Lives();
    Tap(engine::KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_EQ(Page(), "GameOverPage");
    EXPECT_EQ(lives->Lives(), before - 1);

    // Again, and this time the countdown runs out with the pointer on REVIVE.
    Fresh();
    StartLevel1WithAVideoReady(5);
    HealthManager::Instance()->HurtPlayer(3);
    RunFor(0.9f);
    ASSERT_EQ(Page(), "RewinPage");
    const engine::Rect r = engine::EventSystem::FindByPath("Level/Canvas/RewinPage/Panel/AdButton")
                               ->GetComponent<engine::RectTransform>()
                               ->WorldRect();
    const engine::Vector2 revive{r.x + r.w / 2, r.y + r.h / 2};
    while (Page() == "RewinPage") Frame();
    ASSERT_EQ(Page(), "GameOverPage");
    engine::Input::QueuePointer({engine::PointerAction::Kind::Down, revive, {}});
    Frame();
    engine::Input::QueuePointer({engine::PointerAction::Kind::Up, revive, {}});
    RunFor(0.5f);
    EXPECT_EQ(Page(), "GameOverPage") << "the late click opened " << Page();
    // A moment later the page takes clicks as usual.
    engine::Input::QueuePointer({engine::PointerAction::Kind::Down, revive, {}});
    Frame();
    engine::Input::QueuePointer({engine::PointerAction::Kind::Up, revive, {}});
    RunFor(0.3f);
    EXPECT_NE(Page(), "GameOverPage") << "a deliberate click works";
}

// After the buttons are up a player may move the focus back onto "x2 coins" and watch the video;
// the paid button goes away, and the focus must land on a control that can still be seen and
// pressed (Next), not on nothing until an arrow is pressed.
TEST_F(PageFocusTest, WatchingTheVideoFromDoubleCoinsAfterTheButtonsAreUpLeavesNextFocused) {
    StartLevel1WithAVideoReady(0);
    Level()->starCollected = 4;
    Level()->Completed();
    RunFor(3.6f);
    ASSERT_EQ(Focused(), "Level/Canvas/CompletedPage/VictoryContent/Buttons/Next");

    Tap(engine::KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Level/Canvas/CompletedPage/VictoryContent/DoubleCoins");
    Tap(engine::KeyCode::Return);
    EXPECT_EQ(GameData::Coin(), 8) << "the video pays the stars again";
    Frame();
    engine::GameObject* doubleCoins =
        engine::EventSystem::FindByPath("Level/Canvas/CompletedPage/VictoryContent/DoubleCoins");
    ASSERT_NE(doubleCoins, nullptr);
    EXPECT_FALSE(doubleCoins->activeInHierarchy()) << "x2 coins is paid once";
    EXPECT_EQ(Focused(), "Level/Canvas/CompletedPage/VictoryContent/Buttons/Next");
    EXPECT_TRUE(FocusedCanBePressed());

    Tap(engine::KeyCode::Return);
    RunFor(0.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "LoadingScreen") << "Return presses Next";
}

// "x2 coins" sits below the buttons' row from the start: it used to start in the row's place and
// slide down when the buttons came up, lying over Menu for half a second.
TEST_F(PageFocusTest, DoubleCoinsNeverLiesOverTheButtonsRow) {
    StartLevel1WithAVideoReady(0);
    Level()->starCollected = 4;
    Level()->Completed();
    engine::GameObject* doubleCoins =
        engine::EventSystem::FindByPath("Level/Canvas/CompletedPage/VictoryContent/DoubleCoins");
    engine::GameObject* buttons =
        engine::EventSystem::FindByPath("Level/Canvas/CompletedPage/VictoryContent/Buttons");
    ASSERT_NE(doubleCoins, nullptr);
    ASSERT_NE(buttons, nullptr);
    int shownTogether = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Frame();
        if (!doubleCoins->activeInHierarchy() || !buttons->activeInHierarchy()) continue;
        ++shownTogether;
        const engine::Rect ad = doubleCoins->GetComponent<engine::RectTransform>()->WorldRect();
        for (engine::Selectable* b : buttons->GetComponentsInChildren<engine::Selectable>()) {
            const engine::Rect r = b->GetComponent<engine::RectTransform>()->WorldRect();
            ASSERT_FALSE(ad.x < r.x + r.w && r.x < ad.x + ad.w && ad.y < r.y + r.h && r.y < ad.y + ad.h)
                << "x2 coins lies over " << b->gameObject()->name << " on frame " << frame;
        }
    }
    EXPECT_GT(shownTogether, 60) << "the buttons came up beside x2 coins";
}

}  // namespace
}  // namespace starlock::test
