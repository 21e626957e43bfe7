/*
 * Drives UIManager through page switches on a small scene of three panels and four pages, and
 * checks which panels are active, which page is current and which came before. Most panels change
 * at once, but Pause has a hide clip and stays active until frames have played it out. The fixture
 * records page changes through the static onShowPage hook. The last test leaves pages aside and
 * covers the rating flag and the store address.
 */
#include <string>
#include <vector>

#include "FrameworkScene.hpp"
#include "engine/Application.hpp"

namespace starlock::test {
namespace {

using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using engine::PlayerPrefs;

// HUD shows on every page but the game over page; Pause hides with a half-second clip.
constexpr const char* kPagesScene = R"({"name": "inline", "objects": [
  {"id": "ui", "name": "UI", "components": [{"type": "UIManager", "fields": {"pages": [
      {"name": "GamePage", "panels": ["#hud"], "default_page": true},
      {"name": "PausePage", "panels": ["#pause"], "ignoring_panels": ["#hud"]},
      {"name": "GameOverPage", "panels": ["#over"]},
      {"name": "ShopPage", "panels": []}]}}],
   "children": [
     {"id": "hud", "name": "HUD", "components": [{"type": "UIPanel"}]},
     {"id": "pause", "name": "Pause", "active": false, "components": [
        {"type": "Animation", "fields": {"clips": [{"name": "PauseHide", "length": 0.5, "curves": [
            {"property": "localScale", "keys": [[0, [1, 1]], [0.5, [0, 0]]]}]}]}},
        {"type": "UIPanel", "fields": {"hide": "PauseHide"}}]},
     {"id": "over", "name": "Over", "active": false, "components": [{"type": "UIPanel"}]}]}]})";

class UIManagerTest : public FrameworkScene {
protected:
    void SetUp() override {
        FrameworkScene::SetUp();
        Build(kPagesScene);
        Step();
        ui = UIManager::Instance();
        // Hooked up after the first frame has already shown the default page, so GamePage is not
        // in shown and tests see only their own switches.
        UIManager::onShowPage = [this](const std::string& page) { shown.push_back(page); };
    }
    // Lists active panels in a fixed order. A panel still playing its hide clip counts as visible.
    std::string Visible() const {
        std::string out;
        for (const char* name : {"HUD", "Pause", "Over"})
            if (FindAny(name)->activeSelf()) out += std::string(out.empty() ? "" : ",") + name;
        return out;
    }
    UIManager* ui = nullptr;
    std::vector<std::string> shown;
};

TEST_F(UIManagerTest, DefaultPageIsShownAtStartAndIgnoredPanelsKeepTheirState) {
    EXPECT_EQ(ui->GetCurrentPage(), "GamePage");
    EXPECT_EQ(ui->panels.size(), 3u);
    EXPECT_EQ(Visible(), "HUD");

    struct Case {
        std::string page;
        std::string visible;
        std::string previous;
    };
    const std::vector<Case> cases = {
        {"PausePage", "HUD,Pause", "GamePage"},  // HUD ignored and visible: stays
        {"ShopPage", "Pause", "PausePage"},      // Pause is still playing its hide clip
        {"NoSuchPage", "Pause", "PausePage"},    // unknown name: nothing at all
    };
    // No frame runs between the cases, so the half-second clip of Pause makes no progress and the
    // panel is still listed after ShopPage.
    for (const auto& c : cases) {
        ui->ShowPage(c.page);
        EXPECT_EQ(Visible(), c.visible) << c.page;
        EXPECT_EQ(ui->previousPage, c.previous) << c.page;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"PausePage", "ShopPage"}));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(UIManagerTest, ShowingTheCurrentPageAgainChangesNothing) {
    ui->ShowPage("PausePage");
    ui->ShowPage("PausePage");
    EXPECT_EQ(shown, std::vector<std::string>{"PausePage"});
    // Had the repeat been treated as a switch, PausePage would now be its own previous page.
    EXPECT_EQ(ui->previousPage, "GamePage");
}

// Code run by a switch may show another page and edit the page table (which moves it): the
// outer switch finishes from its own copy of the page (the sanitizer build checks the reads).
TEST_F(UIManagerTest, ASwitchRunFromInsideASwitchWhileTheTableMovesFinishesBoth) {
    UIManager::onShowPage = [this](const std::string& page) {
        shown.push_back(page);
        // The nested switch below comes back through this hook with GameOverPage and must only be
        // recorded, not add pages again.
        if (page != "PausePage") return;
        for (int i = 0; i < 16; ++i) {
            Page extra;
            extra.name = "Extra" + std::to_string(i);
            ui->pages.push_back(extra);
        }
        ui->ShowPage("GameOverPage");
    };
    ui->ShowPage("PausePage");
    EXPECT_EQ(shown, (std::vector<std::string>{"PausePage", "GameOverPage"}));
    EXPECT_EQ(ui->GetCurrentPage(), "GameOverPage");
    // PausePage was already current when its hook ran, so the nested switch took it as the page
    // before, and finishing the outer switch must not undo that.
    EXPECT_EQ(ui->previousPage, "PausePage");
    EXPECT_TRUE(FindAny("Over")->activeSelf());
    EXPECT_FALSE(FindAny("HUD")->activeSelf());
    ui->ShowPage("GamePage");
    EXPECT_EQ(ui->GetCurrentPage(), "GamePage");
    EXPECT_TRUE(FindAny("HUD")->activeSelf());
}

TEST_F(UIManagerTest, HideClipRunsOnRealTimeWhilePausedAndThenDeactivates) {
    ui->ShowPage("PausePage");
    engine::Time::timeScale = 0;
    ui->ShowPage("GameOverPage");
    GameObject* pause = FindAny("Pause");
    EXPECT_TRUE(pause->activeSelf());
    // Stands at 1 while the clip plays and must be back at 0 once the panel is deactivated.
    EXPECT_EQ(UIPanel::uiAnimation, 1);
    EXPECT_TRUE(pause->GetComponent<UIPanel>()->isPlaying());
    EXPECT_EQ(pause->GetComponent<UIPanel>()->currentClip, "PauseHide");

    Step(15);  // 0.25 s of real time: halfway
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_NEAR(pause->transform()->localScale().x, 0.5f, 0.05f);

    // Brings the total to 35 frames, about 0.58 s, which is past the end of the 0.5 s clip.
    Step(20);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    EXPECT_EQ(Visible(), "Over");
}

TEST_F(UIManagerTest, FrozenPanelStaysUntilItIsEnabledAgain) {
    ui->ShowPage("GameOverPage");
    ui->FreezPanel("Over", true);
    // GamePage does not list Over and would normally hide it; being frozen, the panel stays beside
    // HUD.
    ui->ShowPage("GamePage");
    EXPECT_EQ(Visible(), "HUD,Over");

    GameObject* over = FindAny("Over");
    over->SetActive(false);
    over->SetActive(true);  // enabling clears freez
    EXPECT_FALSE(over->GetComponent<UIPanel>()->freez);
    ui->ShowPage("ShopPage");
    EXPECT_EQ(Visible(), "");
}

TEST_F(UIManagerTest, ImmediateHideEndsHiddenAndHideAllKeepsTheCurrentPage) {
    ui->ShowPage("PausePage");
    // The last argument skips the clip, so Pause is inactive with no frame run and no animation is
    // left counted.
    ui->SetPanelVisible("Pause", false, true);
    EXPECT_EQ(Visible(), "HUD");
    EXPECT_EQ(UIPanel::uiAnimation, 0);
    ui->HideAll();
    EXPECT_EQ(Visible(), "");
    // Hiding the panels is not a page switch, so the current page keeps its name with nothing on
    // screen.
    EXPECT_EQ(ui->GetCurrentPage(), "PausePage");
    ui->SetPanelVisible("Nobody", true, true);  // unknown panel: nothing
    ui->FreezPanel("Nobody", true);
}

TEST_F(UIManagerTest, RateFlagAndStoreAddress) {
    EXPECT_FALSE(ui->isRate());
    PlayerPrefs::SetInt("RateUs", 2);
    // Only the value 1 counts as rated; any other stored number, such as this 2, does not.
    EXPECT_FALSE(ui->isRate());

    ui->OpenStore();
    EXPECT_EQ(Log::Texts(LogLevel::Warning), std::vector<std::string>{"Unable to open URL, invalid OS"});
    // A failed opening must leave the stored value alone; only the successful one below sets it to
    // 1.
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 2);

    ui->url = "market://details?id=com.example.starlock";
    ui->OpenStore();
    EXPECT_TRUE(ui->isRate());
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
    // The market address is turned into the store's web address, with the id carried over
    // unchanged.
    EXPECT_EQ(engine::Application::LastOpenedURL(),
              "https://play.google.com/store/apps/details?id=com.example.starlock");
}

}  // namespace
}  // namespace starlock::test
