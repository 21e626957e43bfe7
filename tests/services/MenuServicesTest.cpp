// The real menu scene with its services, headless: the promotion row on the menu page, the
// full-screen promotion when the menu opens after the splash, and the house-ad banner kept off
// every page's controls and out of play.

#include <string>
#include <vector>

#include "engine/AdNetwork.hpp"
#include "engine/Application.hpp"
#include "engine/EventSystem.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Selectable.hpp"
#include "engine/Text.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "meta/UIController.hpp"
#include "services/MoreGameFullManager.hpp"
#include "services/MoregameItemUi.hpp"
#include "services/MoregameManager.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + ")";
}

class MenuServicesTest : public GameFixture {
protected:
    /// The house-ad network fills every kind after 0.1 s.
    void FillingAds() {
        std::string error;
        ASSERT_TRUE(engine::AddHouseAdNetwork(
            *_engine, R"({"latency": 0.1, "banner": {"load": ["filled"]}, "reward": {"load": ["filled"]}})",
            &error))
            << error;
    }
    static engine::AdNetwork& Net() { return *engine::AdNetwork::Current(); }
    /// Every control the player can press and every line of text shown now, with its path.
    static std::vector<std::pair<std::string, engine::Rect>> Controls() {
        std::vector<std::pair<std::string, engine::Rect>> out;
        for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>())
            if (s->enabled() && s->rectTransform())
                out.emplace_back(s->gameObject()->transform()->Path(), s->rectTransform()->WorldRect());
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            if (auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
                t->enabled() && rt && !t->text.empty())
                out.emplace_back(t->gameObject()->transform()->Path(), rt->WorldRect());
        return out;
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveSceneName(); }
    /// A press and release at a point of the screen (reference pixels), as a finger or a mouse.
    void Tap(engine::Vector2 at) {
        engine::PointerAction a;
        a.kind = engine::PointerAction::Kind::Click;
        a.screen = at;
        engine::Input::QueuePointer(a);
        Frame();
    }
    static engine::Vector2 Centre(engine::GameObject* go) {
        if (!go) return {-1, -1};
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->WorldRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(MenuServicesTest, ThePromotionRowFillsOnTheMenuPageAndItsGamesOpenTheStore) {
    LoadBuildScene("Main_Menu");
    RunFor(0.5f);
    ASSERT_TRUE(MoregameManager::IsMoregameLoaded);
    std::vector<MoregameItemUi*> slots;
    for (MoregameItemUi* slot : engine::FindObjectsOfType<MoregameItemUi>()) {
        EXPECT_EQ(slot->gameObject()->transform()->Path().rfind("Canvas/MenuPage/MoreGamesRow/", 0), 0u);
        EXPECT_TRUE(slot->IconView->gameObject()->activeSelf()) << slot->Infor.GameName;
        slots.push_back(slot);
    }
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->Infor.GameName, "Skyhop Rally");  // the featured slot
    // The row sits inside the screen, below the menu's buttons.
    const engine::Rect row = Find("MoreGamesRow")->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(row.x, 0);
    EXPECT_LE(row.x + row.w, 1920);
    EXPECT_LE(row.y + row.h, 1080);
    for (const char* button : {"Play", "Settings", "Quit"}) {
        const engine::Rect b = Find(button)->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_FALSE(Overlap(b, row)) << button << " " << Describe(b) << " row " << Describe(row);
    }
    // A tap on a promoted game goes through the address gate to its store page.
    Tap(Centre(Find("Game_1")));
    ASSERT_EQ(engine::Application::OpenedURLs().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedURLs()[0],
              std::string(MoregameManager::StoreLinkPrefix) +
                  MoregameManager::GetPackage(slots[1]->Infor.GameLink));
    // The level page hides the row.
    UIManager::Instance()->ShowPage("LevelPage", true);
    Frame();
    EXPECT_FALSE(Find("MoreGamesRow"));
}

TEST_F(MenuServicesTest, TheLivesBoxesOpenTheRefillPagesWhenTapped) {
    for (const char* page : {"MenuPage", "LevelPage"}) {
        LoadBuildScene("Main_Menu");
        UIManager::Instance()->ShowPage(page, true);
        RunFor(0.3f);
        Tap(Centre(Find("Canvas")->transform()->Find(std::string(page) + "/Lives")->gameObject()));
        RunFor(0.3f);
        EXPECT_EQ(Page(), "RefillFullPage") << page;  // a new player has all five lives
    }
}

TEST_F(MenuServicesTest, TheBannerStaysClearOfEveryMenuPageAndIsGoneDuringPlay) {
    FillingAds();
    LoadBuildScene("Main_Menu");
    RunFor(0.5f);
    ASSERT_TRUE(Net().IsBannerVisible());
    const engine::Rect banner = Net().BannerRect();
    EXPECT_EQ(banner.y + banner.h, 1080);  // on the bottom edge
    for (const char* page :
         {"MenuPage", "LevelPage", "SettingPage", "RefillPage", "RefillFullPage", "ShopPage"}) {
        UIManager::Instance()->ShowPage(page, true);
        RunFor(0.5f);
        ASSERT_EQ(Page(), page);
        const auto controls = Controls();
        EXPECT_FALSE(controls.empty()) << page;
        for (const auto& [path, rect] : controls)
            EXPECT_FALSE(Overlap(rect, banner))
                << page << ": " << path << " " << Describe(rect) << " under the banner " << Describe(banner);
    }
    EXPECT_TRUE(Net().IsBannerVisible());

    // The loading screen on the way to a level keeps its tip above the banner.
    LoadBuildScene("LoadingScreen");
    RunFor(0.2f);
    ASSERT_TRUE(Net().IsBannerVisible());
    for (const auto& [path, rect] : Controls())
        EXPECT_FALSE(Overlap(rect, banner)) << "LoadingScreen: " << path << " " << Describe(rect);

    // A level takes the whole screen; the menu brings the banner back.
    LoadBuildScene("Level_1");
    RunFor(0.5f);
    EXPECT_FALSE(Net().IsBannerVisible());
    EXPECT_FALSE(API::IsBannerShowing);
    LoadBuildScene("Main_Menu");
    RunFor(0.2f);
    EXPECT_TRUE(Net().IsBannerVisible());
}

TEST_F(MenuServicesTest, ABannerThatLoadsAfterTheLevelStartedStaysHidden) {
    FillingAds();
    LoadBuildScene("Level_1");  // straight into a level: the banner arrives during play
    RunFor(1.0f);
    EXPECT_FALSE(Net().IsBannerVisible());
    EXPECT_TRUE(Net().IsLoaded(engine::AdKind::Banner));
}

TEST_F(MenuServicesTest, TheFullScreenPromotionGreetsALaterRunWhenTheSplashHandsOverToTheMenu) {
    for (const bool firstRun : {true, false}) {
        Fresh();
        LoadingSceneManager::ResetForTests();
        if (!firstRun) engine::PlayerPrefs::SetInt("FirstOpenMoreGame", 1);
        LoadBuildScene("Splash");
        for (int i = 0; i < 60 * 12 && ActiveScene() != "Main_Menu"; ++i) Frame();
        ASSERT_EQ(ActiveScene(), "Main_Menu") << (firstRun ? "first run" : "later run");
        Frame();
        MoreGameFullManager* full = engine::FindObjectOfType<MoreGameFullManager>();
        if (firstRun) {
            EXPECT_EQ(full, nullptr);
            continue;
        }
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(full->Infor.GameName, "Skyhop Rally");
        RunFor(3.1f);
        ASSERT_TRUE(full->closeBtn->activeSelf());
        full->ButtonCloseClick();
        Frame();
        EXPECT_EQ(engine::FindObjectOfType<MoreGameFullManager>(), nullptr);
        // Once per run: the menu opened again shows none.
        LoadBuildScene("Main_Menu");
        Frame();
        EXPECT_EQ(engine::FindObjectOfType<MoreGameFullManager>(), nullptr);
    }
}

TEST_F(MenuServicesTest, KeysCloseTheFullScreenPromotionAndNeverPressThePageUnderIt) {
    // Return, Escape for the keyboard; the gamepad's A and B.
    for (const auto& [submit, back] :
         {std::pair{engine::KeyCode::Return, engine::KeyCode::Escape},
          std::pair{engine::KeyCode::JoystickButton0, engine::KeyCode::JoystickButton1}}) {
        Fresh();
        LoadingSceneManager::ResetForTests();
        UIController::PageOpen.clear();
        engine::PlayerPrefs::SetInt("FirstOpenMoreGame", 1);
        LoadBuildScene("Splash");
        for (int i = 0; i < 60 * 12 && ActiveScene() != "Main_Menu"; ++i) Frame();
        ASSERT_EQ(ActiveScene(), "Main_Menu");
        Frame();
        MoreGameFullManager* full = engine::FindObjectOfType<MoreGameFullManager>();
        ASSERT_NE(full, nullptr);
        const std::string page = Page();
        // Before its close button shows, confirming presses nothing under it (it used to start
        // the menu's focused Play) and back does not close it.
        GameFixture::Tap(engine::KeyCode::LeftArrow);  // nor do the arrows reach the menu
        GameFixture::Tap(engine::KeyCode::DownArrow);
        GameFixture::Tap(submit);
        GameFixture::Tap(back);
        EXPECT_EQ(Page(), page);
        ASSERT_EQ(engine::FindObjectOfType<MoreGameFullManager>(), full);
        EXPECT_EQ(engine::EventSystem::selectedGameObject(), nullptr);
        RunFor(3.1f);
        ASSERT_TRUE(full->closeBtn->activeSelf());
        EXPECT_EQ(engine::EventSystem::selectedGameObject(), full->closeBtn.Get());
        // Up and right of the close button lie only the menu's lives and coin boxes.
        GameFixture::Tap(engine::KeyCode::UpArrow);
        GameFixture::Tap(engine::KeyCode::RightArrow);
        EXPECT_EQ(engine::EventSystem::selectedGameObject(), full->closeBtn.Get());
        // The keyboard confirms the focused close button; the gamepad goes back.
        GameFixture::Tap(submit == engine::KeyCode::Return ? submit : back);
        EXPECT_EQ(engine::FindObjectOfType<MoreGameFullManager>(), nullptr);
        EXPECT_EQ(Page(), page);
        // The menu has its focus again.
        engine::GameObject* menuFocus = engine::EventSystem::selectedGameObject();
        ASSERT_NE(menuFocus, nullptr);
        EXPECT_TRUE(menuFocus->activeInHierarchy());
    }
}

}  // namespace
}  // namespace starlock::test
