// The pages that sell lives, in the real menu and level: they show the coin balance the prices
// are paid from, and it follows each purchase.

#include <gtest/gtest.h>

#include <string>

#include "engine/EventSystem.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Selectable.hpp"
#include "engine/Text.hpp"
#include "level/HealthManager.hpp"
#include "meta/GameData.hpp"
#include "meta/ToastMgr.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class PurchasePagesTest : public GameFixture {
protected:
    void Press(const std::string& path) {
        engine::GameObject* go = engine::EventSystem::FindByPath(path);
        ASSERT_NE(go, nullptr) << path;
        engine::EventSystem::SetSelectedGameObject(go);
        Tap(engine::KeyCode::Return);
    }
    static std::string Shown(const std::string& path) {
        engine::GameObject* go = engine::EventSystem::FindByPath(path);
        if (!go || !go->activeInHierarchy()) return "<not shown>";
        return go->GetComponent<engine::Text>()->text;
    }
};

TEST_F(PurchasePagesTest, TheRefillAndShopPagesShowTheCoinBalanceTheyCharge) {
    struct Case {
        const char* scene;
        const char* root;  // path of the scene's canvas
    };
    for (const Case& c : {Case{"Main_Menu", "Canvas"}, Case{"Level_1", "Level/Canvas"}}) {
        Fresh();
        engine::PlayerPrefs::SetInt(engine::LivesStore::kLivesKey, 3);
        GameData::SetCoin(15);
        LoadBuildScene(c.scene);
        RunFor(0.3f);
        UIManager::Instance()->ShowPage("RefillPage", true);
        RunFor(0.1f);
        const std::string refill = std::string(c.root) + "/RefillPage/Panel/";
        EXPECT_EQ(Shown(refill + "Coins/Value"), "15") << c.scene;

        Press(refill + "Buy1");
        EXPECT_EQ(GameData::Coin(), 5) << c.scene;
        EXPECT_EQ(Shown(refill + "Coins/Value"), "5") << c.scene;

        Press(refill + "Buy1");  // 5 coins: "Out of Coin", and the shop
        RunFor(0.1f);
        ASSERT_EQ(Page(), "ShopPage") << c.scene;
        EXPECT_EQ(Shown(std::string(c.root) + "/ShopPage/Panel/Coins/Value"), "5") << c.scene;
    }
}

// At full lives nothing on the refill page can be bought: no video watched or coins paid for a
// life that would be thrown away, and the page says so. With a life missing the offers are back
// and say when the next life comes; too few coins say so in a toast.
TEST_F(PurchasePagesTest, AtFullLivesTheOffersAreOffAndThePageSaysWhy) {
    struct Case {
        const char* scene;
        const char* root;
        const char* close;
    };
    for (const Case& c : {Case{"Main_Menu", "Canvas", "Close"}, Case{"Level_1", "Level/Canvas", "Back"}}) {
        SCOPED_TRACE(c.scene);
        Fresh();
        GameData::SetCoin(100);
        API::testRewardResult = true;  // a video is ready
        LoadBuildScene(c.scene);
        RunFor(0.3f);
        auto* lives = Find<engine::LivesStore>();
        ASSERT_TRUE(lives->HasMaxLives());
        UIManager::Instance()->ShowPage("RefillPage", true);
        RunFor(0.1f);
        const std::string refill = std::string(c.root) + "/RefillPage/Panel/";
        for (const char* offer : {"Video", "Buy1", "Buy5"}) {
            auto* button =
                engine::EventSystem::FindByPath(refill + offer)->GetComponent<engine::Selectable>();
            EXPECT_FALSE(button->IsInteractable()) << offer;
        }
        EXPECT_EQ(Shown(refill + "Timer"), "Lives are full");
        EXPECT_EQ(engine::EventSystem::selectedGameObject(),
                  engine::EventSystem::FindByPath(refill + c.close))
            << "the focus is on the way out";
        Click(refill + "Video");
        Click(refill + "Buy5");
        RunFor(2.0f);
        EXPECT_EQ(GameData::Coin(), 100);
        EXPECT_EQ(lives->Lives(), 5);

        lives->ConsumeLife();
        RunFor(0.1f);
        EXPECT_EQ(Shown(refill + "Timer"), "next life in 20:00");
        EXPECT_TRUE(engine::EventSystem::FindByPath(refill + "Buy1")
                        ->GetComponent<engine::Selectable>()
                        ->IsInteractable());
        GameData::SetCoin(5);
        Click(refill + "Buy1");
        Frame();
        EXPECT_EQ(ToastMgr::Instance()->CurrentToast(), "Out of Coin");
        EXPECT_EQ(Page(), "ShopPage");
    }
}

// Where lives are shown, the time to the next one is shown with them.
TEST_F(PurchasePagesTest, LivesAreShownWithTheTimeToTheNextOne) {
    LoadBuildScene("Main_Menu");
    RunFor(0.3f);
    EXPECT_EQ(Shown("Canvas/MenuPage/Lives/Timer"), "full");
    auto* lives = Find<engine::LivesStore>();
    lives->ConsumeLife();
    RunFor(0.1f);
    EXPECT_EQ(Shown("Canvas/MenuPage/Lives/Timer"), "next life in 20:00");
    Click("Canvas/MenuPage/Play");
    RunFor(0.5f);
    EXPECT_EQ(Shown("Canvas/LevelPage/Lives/Timer").rfind("next life in ", 0), 0u)
        << Shown("Canvas/LevelPage/Lives/Timer");
    // The coins box opens the shop; the timed gift waits its 15 minutes on the title page.
    Click("Canvas/LevelPage/Coins");
    RunFor(0.3f);
    EXPECT_EQ(Page(), "ShopPage");
    Tap(engine::KeyCode::Escape);
    RunFor(0.3f);
    EXPECT_EQ(Page(), "LevelPage");
    Tap(engine::KeyCode::Escape);
    RunFor(0.3f);
    EXPECT_EQ(Shown("Canvas/MenuPage/Gift/Label").substr(0, 3), "14:");
    EXPECT_FALSE(engine::EventSystem::FindByPath("Canvas/MenuPage/Gift")
                     ->GetComponent<engine::Selectable>()
                     ->IsInteractable());

    // Game over in a level: the page says a life was used and when the next one comes.
    Fresh();
    LoadBuildScene("Level_1");
    RunFor(0.3f);
    HealthManager::Instance()->HurtPlayer(3);
    RunFor(1.0f);
    ASSERT_EQ(Page(), "GameOverPage");
    EXPECT_EQ(Shown("Level/Canvas/GameOverPage/Panel/Hint"), "One life was used. Next life in 20:00");
}

}  // namespace
}  // namespace starlock::test
