// The pages that sell lives, in the real menu and level: they show the coin balance the prices
// are paid from, and it follows each purchase.

#include <gtest/gtest.h>

#include <string>

#include "engine/EventSystem.hpp"
#include "engine/LivesStore.hpp"
#include "engine/Text.hpp"
#include "meta/GameData.hpp"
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

}  // namespace
}  // namespace starlock::test
