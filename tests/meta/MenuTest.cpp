// The menu scene as it is built: the level grid's locks and pages, swipes, level start, the
// settings page's back key and key bindings, and the labels and toasts of the menus.

#include <gtest/gtest.h>

#include "engine/EventSystem.hpp"
#include "engine/InputActions.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Text.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "meta/GameData.hpp"
#include "meta/KeyBindButton.hpp"
#include "meta/ScrollSnapRect.hpp"
#include "meta/SelectLevel.hpp"
#include "meta/TexLevel.hpp"
#include "meta/TextData.hpp"
#include "meta/TextEnd.hpp"
#include "meta/TimeLevel.hpp"
#include "meta/ToastMgr.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Returns the three non-level scenes followed by Level_1 to Level_count, so a count of 20 gives 23
// entries. A level above the count has no scene in the list, which is how tests make levels that
// are not built yet.
std::vector<std::string> BuildListWithLevels(int count) {
    std::vector<std::string> list{"Splash", "Main_Menu", "LoadingScreen"};
    for (int i = 1; i <= count; ++i) list.push_back("Level_" + std::to_string(i));
    return list;
}

class MenuTest : public GameFixture {
protected:
    // The base fixture is set up first and the build list replaced after it. The two tests that
    // need a certain list after Fresh() set it again themselves.
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneManager::SetBuildList(BuildListWithLevels(20));
    }
    void OpenMenu() {
        LoadBuildScene("Main_Menu");
        RunFor(0.2f);
    }
    // Looks a tile up by its level number instead of its path, so callers need not know which page
    // it sits on. It gives the first match, or nullptr when no tile has that number.
    SelectLevel* Button(int level) const {
        for (SelectLevel* b : engine::FindObjectsOfType<SelectLevel>(true))
            if (b->level == level) return b;
        return nullptr;
    }
    // A missing reference counts as not shown, the same as an inactive object. A check that
    // something is not shown therefore also passes when the tile has no such object.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // A pointer drag across the screen, `frames` frames long, in reference pixels.
    void Drag(float fromX, float toX, int frames) {
        // Queues one event at a fixed height of 540, so the drag is purely horizontal. The event
        // waits in the input queue until the next Frame().
        auto pointer = [](engine::PointerAction::Kind kind, float x) {
            engine::PointerAction a;
            a.kind = kind;
            a.screen = {x, 540};
            engine::Input::QueuePointer(a);
        };
        pointer(engine::PointerAction::Kind::Down, fromX);
        Frame();
        // Counting from 1 puts the first move already away from the press and the last exactly on
        // toX. Drag(1400, 1000, 6) moves about 66.7 units a frame: 1333.3, 1266.7 and so on down
        // to 1000.
        for (int i = 1; i <= frames; ++i) {
            pointer(engine::PointerAction::Kind::Move, fromX + (toX - fromX) * i / frames);
            Frame();
        }
        // The release is queued where the last move ended, so it adds no distance. With the press
        // and the release a drag takes frames + 2 frames in all.
        pointer(engine::PointerAction::Kind::Up, toX);
        Frame();
    }
    ScrollSnapRect* Grid() const { return Find<ScrollSnapRect>(); }
};

TEST_F(MenuTest, GridLocksFollowProgressAndOpenOnTheRightPage) {
    struct Case {
        int unlocked;
        int open, locked, page;
    };
    // The open level is unlocked + 1 and the first locked one unlocked + 2. A page holds 15
    // levels, so the cases sit on both sides of the edge: with 14 done the next level is 15, still
    // on page 0, and with 15 done it is 16, the first on page 1.
    for (const Case& c : {Case{0, 1, 2, 0}, Case{14, 15, 16, 0}, Case{15, 16, 17, 1}}) {
        Fresh();
        engine::SceneManager::SetBuildList(BuildListWithLevels(20));
        // Progress and the build list are in place before the menu scene loads, so the grid is
        // built from them.
        engine::PlayerPrefs::SetInt("LevelUnLock", c.unlocked);
        // Gives level 1 two stars, which the star check at the end of the loop looks for.
        if (c.unlocked > 0) GameData::SetLevelUnLock(1, 2);
        OpenMenu();
        Click("Canvas/MenuPage/Play");
        RunFor(0.2f);
        SelectLevel* open = Button(c.open);
        SelectLevel* locked = Button(c.locked);
        ASSERT_TRUE(open && locked);
        EXPECT_TRUE(Shown(open->activeObj) && !Shown(open->lockObj)) << "level " << c.open << " is open";
        EXPECT_TRUE(!Shown(locked->activeObj) && Shown(locked->lockObj))
            << "level " << c.locked << " is locked";
        // Level c.locked is in the list of 20 built levels, so it must be locked by progress alone
        // and not marked as coming soon.
        EXPECT_FALSE(Shown(locked->comingSoonObj));
        EXPECT_EQ(Grid()->currentPage(), c.page) << c.unlocked << " levels done";
        EXPECT_EQ(Grid()->highlightedPage(), c.page);
        if (c.unlocked > 0) {
            // The stars are indexed from 0: index 1 is the second star, which must show, and index
            // 2 the third, which must not.
            EXPECT_TRUE(Shown(Button(1)->stars[1]) && !Shown(Button(1)->stars[2])) << "two stars on level 1";
        }
    }
    // Levels not built yet show as coming soon and cannot be started.
    EXPECT_TRUE(Shown(Button(21)->comingSoonObj) && Shown(Button(21)->lockObj));
    // With 29 levels done, progress alone would open level 21. Only its missing scene can still
    // refuse the start, so the empty scene name below proves that this check works by itself.
    engine::PlayerPrefs::SetInt("LevelUnLock", 29);
    Button(21)->OnClick();
    EXPECT_TRUE(LoadingSceneManager::_sceneToLoad.empty());
}

// The arrows walk the grid over open levels only; a tap on a closed one tells the player which
// level opens it.
TEST_F(MenuTest, LockedLevelsTakeNoFocusAndATapSaysWhichLevelOpensThem) {
    // Two levels done leave levels 1 to 3 open, which is where the limit of 3 in the loop comes
    // from.
    engine::PlayerPrefs::SetInt("LevelUnLock", 2);
    OpenMenu();
    Click("Canvas/MenuPage/Play");
    RunFor(0.5f);
    for (engine::KeyCode key : {engine::KeyCode::RightArrow, engine::KeyCode::DownArrow,
                                engine::KeyCode::LeftArrow, engine::KeyCode::UpArrow}) {
        // Eight taps in each direction are enough to push against the edge of the three open
        // tiles. The focus may move on to controls that are not tiles; those skip the level check,
        // but the focus must never be lost.
        for (int i = 0; i < 8; ++i) {
            Tap(key);
            engine::GameObject* focus = engine::EventSystem::selectedGameObject();
            ASSERT_NE(focus, nullptr);
            if (SelectLevel* tile = focus->GetComponent<SelectLevel>()) {
                EXPECT_LE(tile->level, 3) << "the focus reached locked level " << tile->level;
            }
        }
    }
    Click("Canvas/LevelPage/Levels/Content/Page_1/Grid/lv7");
    // A toast appears on the frame after it is requested, so one frame must pass before its text
    // is read.
    Frame();
    EXPECT_EQ(Find<ToastMgr>()->CurrentToast(), "Complete level 6 to open level 7");
    EXPECT_TRUE(LoadingSceneManager::_sceneToLoad.empty());
}

// The grid is right from the frame it first shows: the page of the next level to play, with every
// lock in place, and no slide to another page after it (the focus is on that page already).
TEST_F(MenuTest, TheGridShowsItsOpeningPageAndLocksFromItsFirstFrame) {
    struct Case {
        int unlocked, built, page;
    };
    // In the last case 15 levels are done but only 8 are built. The next level by progress would
    // be 16 on page 1, yet the grid must open on page 0, where the built levels are.
    for (const Case& c : {Case{0, 20, 0}, Case{15, 20, 1}, Case{15, 8, 0}}) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " levels done, " + std::to_string(c.built) + " built");
        Fresh();
        engine::SceneManager::SetBuildList(BuildListWithLevels(c.built));
        engine::PlayerPrefs::SetInt("LevelUnLock", c.unlocked);
        OpenMenu();
        Click("Canvas/MenuPage/Play");  // the frame in which the grid appears
        ASSERT_EQ(Page(), "LevelPage");
        EXPECT_EQ(Grid()->currentPage(), c.page);
        auto* content = engine::EventSystem::FindByPath("Canvas/LevelPage/Levels/Content")
                            ->GetComponent<engine::RectTransform>();
        // Read before any further frame runs. Comparing against this value a second later catches
        // a slide that starts after the grid has appeared.
        const float opening = content->anchoredPosition.x;
        // The two positions are 1920 units apart, the width of one page: 960 for page 0 and 960 -
        // 1920 = -960 for page 1.
        EXPECT_FLOAT_EQ(opening, c.page == 0 ? 960.0f : -960.0f) << "the page is in place";
        EXPECT_TRUE(Shown(Button(c.unlocked + 2)->lockObj)) << "the first locked level shows its lock";
        EXPECT_FALSE(Shown(Button(c.unlocked + 2)->activeObj));
        RunFor(1.0f);
        EXPECT_EQ(Grid()->currentPage(), c.page) << "no slide to another page";
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, opening);
    }
}

TEST_F(MenuTest, SwipesTurnOnePageOnlyWhenFastAndShort) {
    OpenMenu();
    Click("Canvas/MenuPage/Play");
    RunFor(0.1f);
    // With two pages, page 1 is the last one, and the swipe past the end further down depends on
    // that.
    ASSERT_EQ(Grid()->pageCount(), 2);
    Drag(1400, 1000, 6);  // 400 units in 0.1 s
    RunFor(1.0f);
    EXPECT_EQ(Grid()->currentPage(), 1) << "a fast swipe turns the page";
    // A drag to the right would lead back to page 0. At 400 of 1920 units it covers less than half
    // a page, so page 1 is still the nearest when the speed does not count.
    Drag(1000, 1400, 30);  // the same distance in half a second: a slow drag
    RunFor(1.0f);
    EXPECT_EQ(Grid()->currentPage(), 1) << "a short slow drag snaps back to the nearest page";
    Drag(1000, 600, 6);
    RunFor(1.0f);
    EXPECT_EQ(Grid()->currentPage(), 1) << "no page after the last";
    Grid()->PreviousScreen();
    RunFor(1.0f);
    EXPECT_EQ(Grid()->currentPage(), 0);
    EXPECT_FALSE(Grid()->isLerping());
    // The arrow buttons follow the page: the previous one is hidden on the first page and the next
    // one on the last. Both ends are checked, here and after the click on NextPage.
    EXPECT_FALSE(Grid()->prevButton->gameObject()->activeSelf());
    EXPECT_TRUE(Grid()->nextButton->gameObject()->activeSelf());
    Click("Canvas/LevelPage/NextPage");
    RunFor(1.0f);
    EXPECT_EQ(Grid()->currentPage(), 1);
    EXPECT_FALSE(Grid()->nextButton->gameObject()->activeSelf());
}

TEST_F(MenuTest, AFastSwipeLongerThanAPageSnapsToTheNearestPage) {
    OpenMenu();
    Click("Canvas/MenuPage/Play");
    // The drag handlers are called directly on the ScrollRect beside the grid component, so no
    // pointer events are queued and the distance per frame can be as large as the test needs.
    auto* scroll = Grid()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Dragged by code past a whole page in two frames: fast, but longer than a page.
    scroll->OnBeginDrag({1900, 540});
    Frame();
    // Ends at x = -100, 2000 units left of the start and so more than the 1920 of a page.
    scroll->OnDrag({1900 - 2000, 540});
    Frame();
    scroll->OnEndDrag({1900 - 2000, 540});
    RunFor(1.0f);
    EXPECT_EQ(Grid()->currentPage(), 1) << "nearest to 2000 units left is the second page";
    scroll->OnBeginDrag({100, 540});
    Frame();
    // 1200 of 1920 units is about 0.63 of a page. That leaves 720 units to page 0 against 1200
    // back to page 1, so the first page is nearer.
    scroll->OnDrag({100 + 1200, 540});
    Frame();
    scroll->OnEndDrag({100 + 1200, 540});
    RunFor(1.0f);
    EXPECT_EQ(Grid()->currentPage(), 0) << "1200 units back is nearer the first page";
}

TEST_F(MenuTest, AnOpenLevelStartsThroughTheLoadingScreenIfALifeIsLeft) {
    OpenMenu();
    Click("Canvas/MenuPage/Play");
    // The lives are used up first, so that the click on the open level 1 is refused for want of a
    // life and not because of a lock.
    auto* lives = Find<engine::LivesStore>();
    while (lives->Lives() > 0) lives->ConsumeLife();
    Click("Canvas/LevelPage/Levels/Content/Page_1/Grid/lv1");
    EXPECT_EQ(Page(), "RefillPage");
    EXPECT_TRUE(LoadingSceneManager::_sceneToLoad.empty()) << "no life, no level";
    lives->GiveLives(1);
    // A leftover star from an earlier attempt is planted here. Finding the list empty after the
    // click proves that starting a level clears it.
    LevelManager::activeStar = {2};
    // OnClick is called directly because the refill page opened above is still up over the grid.
    Button(1)->OnClick();
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Level_1");
    EXPECT_TRUE(LevelManager::activeStar.empty()) << "a fresh attempt";
    EXPECT_EQ(lives->Lives(), 1) << "starting a level takes no life";
    // The target level is recorded at once, but the change to the loading screen is seen only
    // after the next frame.
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "LoadingScreen");
}

// Keyboard or gamepad only, whatever the pointer did: none seen yet (a window before the mouse
// first moves), outside the window, or resting on another control of the menu.
TEST_F(MenuTest, ConfirmTwiceFromTheMenuStartsLevel1WhereverThePointerIs) {
    struct Case {
        const char* what;
        engine::KeyCode confirm;
        std::vector<engine::Vector2> pointer;
    };
    const Case cases[] = {
        {"Return, no pointer yet", engine::KeyCode::Return, {}},
        {"Return, pointer outside the window", engine::KeyCode::Return, {{-300, -200}, {2400, 1300}}},
        {"Return, pointer resting on Quit", engine::KeyCode::Return, {{0, 0}}},
        {"south button, no pointer yet", engine::KeyCode::JoystickButton0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        OpenMenu();
        for (engine::Vector2 at : c.pointer) {
            // The point (0, 0) in the table is a marker, not a position: it is replaced by the
            // centre of Quit, whose place is known only once the menu is loaded. The loop variable
            // is a copy, so the table stays as it is.
            if (at.x == 0 && at.y == 0) {
                const engine::Rect r = engine::EventSystem::FindByPath("Canvas/MenuPage/Quit")
                                           ->GetComponent<engine::RectTransform>()
                                           ->WorldRect();
                at = {r.x + r.w / 2, r.y + r.h / 2};
            }
            engine::PointerAction move;
            move.kind = engine::PointerAction::Kind::Move;
            move.screen = at;
            engine::Input::QueuePointer(move);
            Frame();
        }
        // The first confirm must press Play, even in the case where the pointer rests on Quit. The
        // second then presses the focused level tile.
        Tap(c.confirm);
        RunFor(0.5f);
        ASSERT_EQ(Page(), "LevelPage");
        ASSERT_NE(engine::EventSystem::selectedGameObject(), nullptr);
        EXPECT_EQ(engine::EventSystem::selectedGameObject()->name, "lv1")
            << "the next level to play has the focus";
        Tap(c.confirm);
        EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Level_1");
    }
}

TEST_F(MenuTest, BackKeyOnAPageActsLikeItsBackButton) {
    OpenMenu();
    Click("Canvas/MenuPage/Settings");
    EXPECT_EQ(Page(), "SettingPage");
    // Forgets the sounds played while opening the settings page, so the count below covers the
    // Escape alone.
    engine::AudioModule::ClearPlays();
    Tap(engine::KeyCode::Escape);
    EXPECT_EQ(Page(), "MenuPage");
    EXPECT_EQ(Plays("button"), 1) << "with the button's sound";
    Tap(engine::KeyCode::Escape);
    EXPECT_EQ(Page(), "MenuPage") << "the title page has no back button";
    Click("Canvas/MenuPage/Play");
    Tap(engine::KeyCode::JoystickButton1);
    EXPECT_EQ(Page(), "MenuPage") << "the gamepad's east button is back too";
}

// Keyboard only: a popup opened from the grid closes with one Escape back to the grid, with the
// focus on the control that opened it; the settings page gives the focus back to Settings.
TEST_F(MenuTest, OneBackPressClosesOnlyThePageOnTopAndTheFocusGoesBackToItsOpener) {
    // Gives the path of the focused object, or a readable placeholder when nothing has the focus,
    // so a failed comparison prints both sides instead of crashing on a null pointer.
    auto focused = [] {
        engine::GameObject* go = engine::EventSystem::selectedGameObject();
        return go ? go->transform()->Path() : std::string("<nothing>");
    };
    OpenMenu();
    Tap(engine::KeyCode::Return);  // Play
    RunFor(0.5f);
    ASSERT_EQ(Page(), "LevelPage");
    engine::EventSystem::SetSelectedGameObject(engine::EventSystem::FindByPath("Canvas/LevelPage/Lives"));
    Tap(engine::KeyCode::Return);
    RunFor(0.5f);
    ASSERT_EQ(Page(), "RefillFullPage") << "a fresh profile has every life";
    Tap(engine::KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_EQ(Page(), "LevelPage") << "the popup closed and the grid stayed";
    EXPECT_EQ(focused(), "Canvas/LevelPage/Lives");
    // Two popups deep (too few coins for a life opens the shop): one Escape, back on the grid.
    Find<engine::LivesStore>()->ConsumeLife();
    // The focus is still on Lives after the first popup closed, so Return presses the same control
    // again. With one life gone it now opens RefillPage instead of RefillFullPage.
    Tap(engine::KeyCode::Return);
    RunFor(0.5f);
    ASSERT_EQ(Page(), "RefillPage");
    Click("Canvas/RefillPage/Panel/Buy1");
    RunFor(0.5f);
    ASSERT_EQ(Page(), "ShopPage");
    // The shop was opened from the refill page, yet this one Escape must close both. The next
    // Escape then leaves the grid itself.
    Tap(engine::KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_EQ(Page(), "LevelPage");
    Tap(engine::KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_EQ(Page(), "MenuPage");
    EXPECT_EQ(focused(), "Canvas/MenuPage/Play") << "the grid was opened from Play";

    engine::EventSystem::SetSelectedGameObject(engine::EventSystem::FindByPath("Canvas/MenuPage/Settings"));
    Tap(engine::KeyCode::Return);
    RunFor(0.5f);
    ASSERT_EQ(Page(), "SettingPage");
    Tap(engine::KeyCode::Escape);
    RunFor(0.5f);
    EXPECT_EQ(Page(), "MenuPage");
    EXPECT_EQ(focused(), "Canvas/MenuPage/Settings");
    // Back into the grid after leaving it by its back button: the next level to play, as at first.
    engine::EventSystem::SetSelectedGameObject(engine::EventSystem::FindByPath("Canvas/MenuPage/Play"));
    Tap(engine::KeyCode::Return);
    RunFor(0.5f);
    engine::EventSystem::SetSelectedGameObject(engine::EventSystem::FindByPath("Canvas/LevelPage/Back"));
    Tap(engine::KeyCode::Return);
    RunFor(0.5f);
    // Leaving by the Back button returned the focus to Play, so this Return opens the grid once
    // more. The focus must then be on lv1 and not on Back, where it was when the grid closed.
    Tap(engine::KeyCode::Return);
    RunFor(0.5f);
    ASSERT_EQ(Page(), "LevelPage");
    EXPECT_EQ(engine::EventSystem::selectedGameObject()->name, "lv1");
}

TEST_F(MenuTest, RebindingTakesTheNextKeyAndEscapeCancels) {
    OpenMenu();
    Click("Canvas/MenuPage/Settings");
    const std::string jump = "Canvas/SettingPage/Panel/JumpKeys/Key_0";
    Click(jump);
    EXPECT_NE(KeyBindButton::Listening(), nullptr);
    // While a key button is listening, Escape goes to the rebinding and not to the page's back
    // action, so the page stays open and Jump keeps Space.
    Tap(engine::KeyCode::Escape);
    EXPECT_EQ(Page(), "SettingPage") << "Escape cancels the rebinding and stays on the page";
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Jump, 0), engine::KeyCode::Space);
    Click(jump);
    Tap(engine::KeyCode::W);
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Jump, 0), engine::KeyCode::W);
    // The binding is stored by key name under the action and slot number, and it is written as
    // soon as the key is taken.
    EXPECT_EQ(engine::PlayerPrefs::GetString("BindJump0"), "W");
    // A key taken from another action leaves that one unbound.
    Click("Canvas/SettingPage/Panel/LeftKeys/Key_1");
    // W belongs to Jump slot 0 at this point. Giving it to Left slot 1 must clear the Jump slot,
    // as one key serves one binding at a time.
    Tap(engine::KeyCode::W);
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Left, 1), engine::KeyCode::W);
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Jump, 0), engine::KeyCode::None);
    Click("Canvas/SettingPage/Panel/Defaults");
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Jump, 0), engine::KeyCode::Space);
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Left, 1), engine::KeyCode::A);
}

TEST_F(MenuTest, BadStoredSettingsReadAsDefaultsWithAWarning) {
    // Each of the five settings is bad in its own way: a number where a key name belongs, two
    // names that are not accepted as keys, a number out of range for a switch, and a text where a
    // number belongs.
    engine::PlayerPrefs::SetInt("BindJump0", 5);
    engine::PlayerPrefs::SetString("BindLeft0", "Shift");
    engine::PlayerPrefs::SetString("BindRight1", "F12");
    engine::PlayerPrefs::SetInt("FullScreen", 7);
    engine::PlayerPrefs::SetString("VSync", "yes");
    // Bindings are read again here. Without this the values stored above would not be seen by the
    // checks on Binding().
    engine::InputActions::Reload();
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Jump, 0), engine::KeyCode::Space);
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Left, 0), engine::KeyCode::LeftArrow);
    EXPECT_EQ(engine::InputActions::Binding(engine::InputAction::Right, 1), engine::KeyCode::D);
    EXPECT_FALSE(engine::Application::IsFullScreen());
    EXPECT_TRUE(engine::Application::IsVSync());
    // One warning for each bad value and no more: a second warning for the same setting, or one
    // from anywhere else in the test, would break this count.
    EXPECT_EQ(engine::Log::Texts(engine::LogLevel::Warning).size(), 5u);
}

TEST_F(MenuTest, LabelsShowShortNumbersAndLevelNumbers) {
    struct Short {
        double n;
        const char* text;
    };
    // Numbers below a million stay in full. 2345678 / 1000000 is 2.345678, rounded to 2.35M, and
    // trailing zeros are dropped, as in 2B. Exactly one billion still reads 1000M, while 1.5
    // billion has moved on to B.
    for (const Short& c : {Short{0, "0"}, Short{1200, "1200"}, Short{999999, "999999"},
                           Short{2345678, "2.35M"}, Short{1000000000, "1000M"}, Short{1500000000, "1.5B"},
                           Short{2000000000, "2B"}, Short{-2345678, "-2.35M"}})
        EXPECT_EQ(TextData::ToKMB(c.n), c.text) << c.n;

    struct Level {
        const char* scene;
        const char* number;
        const char* next;
    };
    // The label takes up to two characters from index 6 of the scene name: "7" from Level_7, "en"
    // from Main_Menu and nothing from the shorter Menu. The next-level label counts a name without
    // a number as level 0 and so shows LEVEL 1.
    for (const Level& c : {Level{"Level_7", "LEVEL 7", "LEVEL 8"}, Level{"Level_30", "LEVEL 30", "LEVEL 31"},
                           Level{"Main_Menu", "LEVEL en", "LEVEL 1"}, Level{"Menu", "LEVEL ", "LEVEL 1"}}) {
        Fresh();
        LoadAsScene(std::string(R"({"name": ")") + c.scene + R"(", "objects": [
            {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "TexLevel"}]},
            {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "TextEnd"}]}]})");
        Frame();
        EXPECT_EQ(Find("A")->GetComponent<engine::Text>()->text, c.number) << c.scene;
        EXPECT_EQ(Find("B")->GetComponent<engine::Text>()->text, c.next) << c.scene;
    }
    EXPECT_EQ(TimeLevel::Format(65), "00:01:05");
    // 25 * 3600 + 61 is 90061 seconds, or 25 h 1 min 1 s. The hours wrap after 24, so the text
    // starts with 01.
    EXPECT_EQ(TimeLevel::Format(25 * 3600 + 61), "01:01:01");
}

TEST_F(MenuTest, TheLoadingOverlayHidesItselfTwentySecondsAfterEachShow) {
    Build(R"({"name": "t", "objects": [{"name": "Overlay", "components": [{"type": "LoadingPanel"}]}]})");
    engine::GameObject* overlay = Find("Overlay");
    RunFor(19.9f);
    EXPECT_TRUE(overlay->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(overlay->activeSelf());
    // Shown again about 20.1 s into the test. The overlay must last until about 40 s; a count that
    // carried on from the first show would hide it long before.
    overlay->SetActive(true);
    RunFor(19.9f);
    EXPECT_TRUE(overlay->activeSelf()) << "counted again from the new show";
    RunFor(0.2f);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(MenuTest, CoinLabelKeepsOneListenerAndToastsReplaceEachOther) {
    OpenMenu();
    GameData::SetCoin(2345678);
    // The label is checked with no frame in between, so the event must reach its listener during
    // the call.
    EventDispatcher::PostEvent(EventID::UpdateData, nullptr, {});
    auto* coins = Find<TextData>();
    EXPECT_EQ(coins->textData->text, "2.35M");
    // Each disable must remove the listener that the following enable adds. A listener left behind
    // in each round would make the count before + 3, and the label would then be updated several
    // times for one event.
    const int before = EventDispatcher::ListenerCount(EventID::UpdateData);
    for (int i = 0; i < 3; ++i) {
        coins->SetEnabled(false);
        coins->SetEnabled(true);
    }
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), before);

    ToastMgr::Show("first");
    ToastMgr::Show("second");
    // Both calls fall in the same frame, so the first text is never seen: the next frame shows the
    // later one.
    EXPECT_EQ(Find<ToastMgr>()->CurrentToast(), "") << "shown on the main thread's next frame";
    Frame();
    EXPECT_EQ(Find<ToastMgr>()->CurrentToast(), "second");
    // Game time stands still from here on, so a toast timed by it would stay up.
    engine::Time::timeScale = 0;
    RunFor(2.5f);
    EXPECT_EQ(Find<ToastMgr>()->CurrentToast(), "") << "hides itself on real time";
    // The time scale is shared by the whole process, so it is put back before the test ends.
    engine::Time::timeScale = 1;
}

}  // namespace
}  // namespace starlock::test

namespace starlock::test {
namespace {

// Uses no fixture: the game is run twice as a separate process, so nothing can pass from one run
// to the next except the files in the temporary folder.
TEST(MenuRestart, ARebindingSurvivesARestartOfTheGame) {
    testsupport::TempDir tmp;
    const auto prefs = (tmp.path() / "prefs.json").string();
    const auto script = tmp.path() / "rebind.txt";
    // The steps are timed in seconds from the start: open the settings, make the first Jump key
    // listen, then press W. The run lasts 1.2 s, which leaves time after the last step at 0.8 s.
    testsupport::WriteFile(script,
                           "0.2 click Canvas/MenuPage/Settings\n"
                           "0.5 click Canvas/SettingPage/Panel/JumpKeys/Key_0\n"
                           "0.8 tap W\n");
    auto first =
        testsupport::RunStarlock({"--headless", "--scene", "Main_Menu", "--assets", STARLOCK_ASSET_DIR,
                                  "--prefs", prefs, "--input", script.string(), "--seconds", "1.2"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The second run reuses the prefs file but only opens the settings page. It presses no key, so
    // a W found afterwards must come from the file.
    testsupport::WriteFile(script, "0.2 click Canvas/MenuPage/Settings\n");
    const auto dump = (tmp.path() / "dump.json").string();
    auto second = testsupport::RunStarlock({"--headless", "--scene", "Main_Menu", "--assets",
                                            STARLOCK_ASSET_DIR, "--prefs", prefs, "--input", script.string(),
                                            "--seconds", "0.6", "--dump", dump});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto state = engine::Json::parse(testsupport::ReadFile(dump));
    // A missing entry reads as an empty text and fails the comparison instead of throwing.
    EXPECT_EQ(state.at("prefs").value("BindJump0", ""), "W");
    // Stays empty if the label or its Text component is not in the dump, so a wrong path fails the
    // check below.
    std::string shown;
    for (const auto& o : state.at("objects"))
        if (o.at("path") == "Canvas/SettingPage/Panel/JumpKeys/Key_0/Label")
            for (const auto& c : o.at("components"))
                if (c.at("type") == "Text") shown = c.at("fields").at("text");
    EXPECT_EQ(shown, "W") << "the settings page shows the stored key after the restart";
}

}  // namespace
}  // namespace starlock::test
