// Toasts on the real menu and level pages: the message comes up where it covers none of the
// page's controls or text (nor the banner), so the next press is never hidden.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/AdNetwork.hpp"
#include "engine/Canvas.hpp"
#include "engine/EventSystem.hpp"
#include "engine/LivesStore.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Selectable.hpp"
#include "engine/Text.hpp"
#include "meta/GameData.hpp"
#include "meta/ToastMgr.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Touching counts: the focus frame around the selected control reaches 11 px beyond it.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kFrame = 11;
    return a.x < b.x + b.w + kFrame && b.x - kFrame < a.x + a.w && a.y < b.y + b.h + kFrame &&
           b.y - kFrame < a.y + a.h;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + ")";
}

class ToastPlacementTest : public GameFixture {
protected:
    /// The house-ad network fills the banner, as in the window.
    void FillingAds() {
        std::string error;
        ASSERT_TRUE(engine::AddHouseAdNetwork(*_engine, R"({"latency": 0.1, "banner": {"load": ["filled"]}})",
                                              &error))
            << error;
    }
    /// Presses a control as the keyboard player does: focus it, then Return.
    void Press(const std::string& path) {
        engine::GameObject* go = engine::EventSystem::FindByPath(path);
        ASSERT_NE(go, nullptr) << path;
        engine::EventSystem::SetSelectedGameObject(go);
        Tap(engine::KeyCode::Return);
    }
    /// Every control and shown text line the toast covers now, by path.
    static std::vector<std::string> Covered() {
        std::vector<std::string> out;
        engine::GameObject* panel = ToastMgr::Instance()->panel.Get();
        const engine::Rect toast = panel->GetComponent<engine::RectTransform>()->WorldRect();
        auto under = [&](engine::GameObject* go) {
            if (go->transform()->IsChildOf(panel->transform())) return true;
            // Not drawn: a canvas above it is switched off (the level's score behind its pages).
            for (engine::Transform* t = go->transform(); t; t = t->parent())
                if (auto* c = t->gameObject()->GetComponent<engine::Canvas>(); c && !c->enabled())
                    return true;
            return false;
        };
        for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>())
            if (s->enabled() && s->rectTransform() && !under(s->gameObject()) &&
                Overlap(toast, s->rectTransform()->WorldRect()))
                out.push_back(s->gameObject()->transform()->Path() + " " +
                              Describe(s->rectTransform()->WorldRect()));
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            if (auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
                t->enabled() && rt && !t->text.empty() && !under(t->gameObject()) &&
                Overlap(toast, rt->WorldRect()))
                out.push_back(t->gameObject()->transform()->Path() + " " + Describe(rt->WorldRect()));
        if (engine::AdNetwork* ads = engine::AdNetwork::Current(); ads && ads->IsBannerVisible())
            if (Overlap(toast, ads->BannerRect())) out.push_back("the banner");
        return out;
    }
};

TEST_F(ToastPlacementTest, ToastsOnTheMenusRefillPagesCoverNoControlTextOrBanner) {
    struct Case {
        const char* what;
        int coins;
        const char* press;
        const char* toast;
        const char* page;
    };
    for (const Case& c :
         {Case{"a life bought", 15, "Canvas/RefillPage/Panel/Buy1", "You Got 1 Life", "RefillPage"},
          Case{"too few coins", 5, "Canvas/RefillPage/Panel/Buy1", "Out of Coin", "ShopPage"}}) {
        Fresh();
        FillingAds();
        engine::PlayerPrefs::SetInt(engine::LivesStore::kLivesKey, 3);
        GameData::SetCoin(c.coins);
        LoadBuildScene("Main_Menu");
        RunFor(0.5f);
        UIManager::Instance()->ShowPage("RefillPage", true);
        RunFor(0.2f);
        Press(c.press);
        RunFor(0.3f);
        ASSERT_EQ(ToastMgr::Instance()->CurrentToast(), c.toast) << c.what;
        ASSERT_EQ(Page(), c.page) << c.what;
        EXPECT_EQ(Covered(), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(ToastPlacementTest, ToastsOnTheLevelsPagesCoverNoControlOrText) {
    engine::PlayerPrefs::SetInt(engine::LivesStore::kLivesKey, 3);
    GameData::SetCoin(5);
    LoadBuildScene("Level_1");
    RunFor(0.2f);
    UIManager::Instance()->ShowPage("RefillPage", true);
    RunFor(0.2f);
    Press("Level/Canvas/RefillPage/Panel/Buy5");
    RunFor(0.3f);
    ASSERT_EQ(ToastMgr::Instance()->CurrentToast(), "Out of Coin");
    ASSERT_EQ(Page(), "ShopPage");
    EXPECT_EQ(Covered(), std::vector<std::string>{});
}

// Agreeing to rate shows the victory page with a "+25" toast while x2 coins (a video is ready)
// waits where the page's buttons come up.
TEST_F(ToastPlacementTest, TheRatingToastOnTheVictoryPageCoversNoControlOrText) {
    API::testRewardResult = true;
    engine::PlayerPrefs::SetInt("WinCount", 4);
    LoadBuildScene("Level_1");
    RunFor(0.2f);
    Level()->starCollected = 7;
    Level()->Completed();
    Frame();
    ASSERT_EQ(Page(), "RatePage");
    Press("Level/Canvas/RatePage/Panel/Yes");
    RunFor(0.3f);
    ASSERT_EQ(ToastMgr::Instance()->CurrentToast(), "+25");
    ASSERT_EQ(Page(), "CompletedPage");
    EXPECT_EQ(Covered(), std::vector<std::string>{});
}

}  // namespace
}  // namespace starlock::test
