// Pools, scene-name helpers, the main-thread queue, the network test, the scene fader and the
// scene loader with the real loading-screen scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/MainThreadDispatcher.hpp"
#include "engine/Network.hpp"
#include "framework/EventDispatcher.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "framework/ObjectPool.hpp"
#include "framework/SceneFader.hpp"
#include "framework/Ultil.hpp"
#include "meta/ToastMgr.hpp"
#include "meta/UIController.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// These tests drive pools, scene names, the main-thread queue and the scene loaders from outside.
// A test writes or builds a scene, advances time with Frame or RunFor, then reads back static
// state such as the active scene name, the log and the members of LoadingSceneManager. That state
// belongs to no single scene, so tests that loop over loader cases call Fresh for each one, and
// the loading-screen cases also reset the loader itself.
class PoolsAndLoading : public GameFixture {
protected:
    static std::string Active() { return engine::SceneManager::GetActiveSceneName(); }
};

// The pooled type. The release action writes to uses, so the action must be given the real item
// and not only a signal that something was released.
struct Item {
    int uses = 0;
};

// Counts are followed by hand. The get action runs for a, b and the reused a, then three more
// times at the end, which makes 6. The release action runs for a, a again and b, which makes 3,
// because the two refused releases add nothing.
TEST_F(PoolsAndLoading, PoolCountsReuseAndRefusesADoubleRelease) {
    int gets = 0, releases = 0;
    ObjectPool<Item> pool([&](Item&) { ++gets; }, [&](Item& i) { ++releases, ++i.uses; });
    EXPECT_EQ(pool.countAll(), 0);
    Item* a = pool.Get();
    Item* b = pool.Get();
    // With a returned and b still out, the total of 2 splits into one inactive and one active
    // item. Releasing never lowers countAll.
    pool.Release(a);
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.Get(), a) << "the released item comes back without a new one";
    EXPECT_EQ(pool.countAll(), 2);

    const std::string message = "Internal error. Trying to destroy object that is already released to pool.";
    pool.Release(a);
    pool.Release(a);  // the last one released
    EXPECT_EQ(engine::Log::Count(message), 1);
    // Putting b on top of a is the point of this step: a check that compared only with the newest
    // returned item would now accept a for the second time.
    pool.Release(b);
    pool.Release(a);  // not on top any more: still refused
    EXPECT_EQ(engine::Log::Count(message), 2);
    EXPECT_EQ(releases, 3) << "a refused release runs no release action";
    Item* first = pool.Get();
    Item* second = pool.Get();
    EXPECT_NE(first, second) << "an item is never handed out twice";
    // The && fixes the order, so Get runs before countAll is read. The pool held only a and b,
    // both handed out just above, so this third Get has to create an item and the total goes from
    // 2 to 3.
    EXPECT_EQ(pool.Get() != first && pool.countAll() == 3, true);
    EXPECT_EQ(gets, 6);

    // The list goes back with three numbers in it. The next Get must yield an empty list, or
    // values from one user would leak to the next.
    auto* list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    EXPECT_TRUE(ListPool<int>::Get()->empty());
}

TEST_F(PoolsAndLoading, SceneNamesFollowTheBuildList) {
    EXPECT_EQ(Ultil::GetSceneNameFromScenePath("scenes/Level_7.json"), "Level_7");
    // The dot here sits in a folder name and the file has no extension. Cutting at the last dot of
    // the whole path would lose the level name, so the folders have to be dealt with first.
    EXPECT_EQ(Ultil::GetSceneNameFromScenePath("Assets/v1.2/Level_7"), "Level_7");
    EXPECT_EQ(Ultil::GetSceneNameFromScenePath("Level_7"), "Level_7");
    EXPECT_EQ(Ultil::GetSceneName(1), "Level_1") << "level 1 is at position 3";
    EXPECT_EQ(Ultil::GetSceneName(30), "") << "a level that is not built has no name";
    // The reverse of the lookup above: build position 3 gives level 1, just as level 1 gives the
    // scene at position 3.
    EXPECT_EQ(Ultil::GetLevelID(3), 1);
    LoadBuildScene("Level_1");
    EXPECT_EQ(Ultil::GetNextSceneName(), "Level_2");
    // Only the list changes while Level_1 stays active. It now sits at index 3 of four entries, so
    // nothing follows it and the result is an empty name instead of a read past the end.
    engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1"});
    EXPECT_EQ(Ultil::GetNextSceneName(), "") << "the last scene has no next one";
}

TEST_F(PoolsAndLoading, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    Build(R"({"name": "t", "objects": [{"name": "A"}]})");
    int ran = 0;
    // The three actions are posted in order with the throwing one in the middle, so the last
    // increment shows that the queue carries on after an exception.
    std::thread worker([&] {
        engine::MainThreadDispatcher::Post([&] { ++ran; });
        engine::MainThreadDispatcher::Post([] { throw std::runtime_error("boom"); });
        engine::MainThreadDispatcher::Post([&] { ++ran; });
    });
    // Joining first means all three posts are queued before ran is read. It also keeps the plain
    // int free of a data race, since the increments happen later, on the main thread, inside
    // Frame.
    worker.join();
    EXPECT_EQ(ran, 0) << "nothing runs on the posting thread";
    Frame();
    EXPECT_EQ(ran, 2) << "a failing action does not stop the others";
    EXPECT_EQ(engine::Log::Count("Main-thread action failed: boom"), 1);
    // The action that threw must leave the queue too, otherwise it would run and fail again on
    // each later frame.
    EXPECT_EQ(engine::MainThreadDispatcher::Pending(), 0);
}

// The rows use the layout of the Linux kernel's route table. A row counts only when its
// destination is all zeros, its interface is not the loopback and its flags mark the route as up;
// the fourth row differs from the first only in its flags, 0003 against 0002.
TEST_F(PoolsAndLoading, NetworkIsReachableOnlyThroughAnUpDefaultRoute) {
    struct Case {
        const char* table;
        bool reachable;
    };
    // The heading goes in front of each case, so the empty case is a table with a heading and no
    // routes, and the garbage case is a row with too few columns.
    const std::string header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n";
    const Case cases[] = {
        {"eth9\t00000000\t0102A8C0\t0003\t0\t0\t0\t00000000\n", true},
        {"eth9\t0002A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", false},  // no default route
        {"lo\t00000000\t00000000\t0003\t0\t0\t0\t00000000\n", false},    // loopback only
        {"eth9\t00000000\t0102A8C0\t0002\t0\t0\t0\t00000000\n", false},  // route not up
        {"garbage\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const auto file = _dir / "route";
        testsupport::WriteFile(file, header + c.table);
        EXPECT_EQ(engine::Network::IsReachable(file.string()), c.reachable) << c.table;
    }
    // A table that cannot be opened gives false and no exception.
    EXPECT_FALSE(engine::Network::IsReachable((_dir / "missing").string()));
}

TEST_F(PoolsAndLoading, FaderDarkensForItsTimeThenEmptiesTheBusAndLoads) {
    // The target is given to the fader as a file path outside the build list. The active scene is
    // then known by the name inside the JSON, "Next".
    const auto next = _dir / "next.json";
    testsupport::WriteFile(next, R"({"name": "Next", "objects": [{"name": "Arrived"}]})");
    LoadAsScene(R"({"name": "Here", "objects": [
        {"id": "cover", "name": "Cover", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Fader", "components": [{"type": "SceneFader", "fields": {"fadeOutUIImage": "#cover"}}]}]})");
    RunFor(1.0f);  // the fade out at start
    // This callback does nothing. It is registered so that the listener count has something to
    // fall from when the scene changes.
    EventCallback listener([](engine::Component*, const std::any&) {});
    EventDispatcher::RegisterListener(EventID::UpdateData, listener);
    Find<SceneFader>()->LoadScene(next.string());
    RunFor(0.75f);
    EXPECT_EQ(Active(), "Here") << "still fading at 0.75 s";
    // The cover belongs to the scene being left, so it has to be looked at before the fade ends
    // and the load removes it.
    engine::Image* cover = Find<engine::Image>();
    ASSERT_NE(cover, nullptr);
    // An even fade would stand at 0.75 / 0.8, about 0.94, by now, so 0.85 leaves room for a frame
    // or two.
    EXPECT_GT(cover->color.a, 0.85f);
    RunFor(0.1f);
    EXPECT_EQ(Active(), "Next") << "the scene changes once the 0.8 s fade is over";
    // The listener object is still alive here, so a count of 0 comes from the bus being emptied on
    // the way out, not from the callback going out of scope.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateData), 0);
}

// The loaders that change scene without the loading screen never leave the player on a dark or
// dead screen: a scene that is not there opens the menu, which says so.
TEST_F(PoolsAndLoading, DirectLoadersOpenTheMenuWithAToastWhenTheirSceneIsMissing) {
    struct Case {
        const char* what;
        const char* object;       // the loader's scene object
        const char* storedLevel;  // "CurrentLevel", or null for none
        const char* arrives;
    };
    const Case cases[] = {
        {"fader to a scene not built",
         R"({"id": "cover", "name": "Cover", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Fader", "components": [{"type": "SceneFader", "fields": {"fadeOutUIImage": "#cover"}}]})",
         nullptr, "Main_Menu"},
        {"timed loader, no level stored", R"({"name": "Loader", "components": [{"type": "LoadToLevel"}]})",
         nullptr, "Main_Menu"},
        {"timed loader, a level not built", R"({"name": "Loader", "components": [{"type": "LoadToLevel"}]})",
         "9", "Main_Menu"},
        {"timed loader, a level there", R"({"name": "Loader", "components": [{"type": "LoadToLevel"}]})", "1",
         "Level_1"},
        {"ad loader to a scene not built",
         R"({"name": "Loader", "components": [{"type": "LevelLoadAD", "fields": {"sceneToLoad": "Level_99"}}]})",
         nullptr, "Main_Menu"},
        {"ad loader to a scene there",
         R"({"name": "Loader", "components": [{"type": "LevelLoadAD", "fields": {"sceneToLoad": "Level_2"}}]})",
         nullptr, "Level_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // The level is stored before the scene is loaded, so the timed loader finds it whenever it
        // reads it. With no stored level the key is left unset, which is a case of its own.
        if (c.storedLevel) engine::PlayerPrefs::SetInt("CurrentLevel", std::atoi(c.storedLevel));
        // The object text is spliced into the array as it stands, which lets the fader case supply
        // two objects separated by a comma.
        LoadAsScene(std::string(R"({"name": "Here", "objects": [)") + c.object + "]}");
        // Only the fader case finds a SceneFader. It needs an explicit request after its opening
        // fade, while the timed and ad loaders start by themselves.
        if (SceneFader* fader = Find<SceneFader>()) {
            RunFor(1.0f);
            fader->LoadScene("Level_99");
        }
        RunFor(2.5f);
        // This stops the test on a wrong scene, because the toast lookup below dereferences an
        // object of the menu.
        ASSERT_EQ(Active(), c.arrives);
        if (std::string(c.arrives) == "Main_Menu") {
            RunFor(0.2f);
            EXPECT_EQ(Find<ToastMgr>()->CurrentToast(), "Level not available");
        }
    }
}

TEST_F(PoolsAndLoading, LoadingScreenFillsItsBarThenLetsTheSceneInAfterItsDelays) {
    engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1"});
    LoadingSceneManager::LoadScene("Main_Menu", "SettingPage");
    // The page is stored at the moment of the request, before any scene changes, so it survives
    // the loading screen and can be read by the menu.
    EXPECT_EQ(UIController::PageOpen, "SettingPage");
    Frame();
    ASSERT_EQ(Active(), "LoadingScreen");
    auto* loader = Find<LoadingSceneManager>();
    ASSERT_NE(loader, nullptr);
    float last = 0;
    // Both are frame numbers, with -1 for not yet. The later check uses their difference, so the
    // time spent filling the bar does not matter.
    int full = -1, arrived = -1;
    for (int frame = 1; frame <= 200 && arrived < 0; ++frame) {
        Frame();
        // The scene is checked before the bar is touched: once the menu is in, the loader has gone
        // with its scene and Find would have nothing to return.
        if (Active() != "LoadingScreen") {
            arrived = frame;
            break;
        }
        const float fill = Find<LoadingSceneManager>()->ProgressImage()->fillAmount;
        // The bound is one-sided. The bar may pause or slow down while loading, but it may not
        // jump, even if the scene is ready at once.
        EXPECT_LE(fill - last, 2 * kFrame + 1e-5f) << "at most 2 units per second, frame " << frame;
        if (fill >= 1 && full < 0) full = frame;
        last = fill;
    }
    ASSERT_GE(full, 0);
    EXPECT_EQ(Active(), "Main_Menu");
    // 0.5 s with the complete state shown, then 0.2 s, then the scene comes in at the frame end.
    EXPECT_NEAR((arrived - full) * kFrame, 0.7f, 2.5f * kFrame);
    EXPECT_EQ(Page(), "SettingPage") << "the menu opens on the page asked for";
}

TEST_F(PoolsAndLoading, BadRequestsWarnAndNeverStrandThePlayer) {
    engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_40"});
    // A name outside the build list, and one whose file is missing, go to the menu.
    for (const char* scene : {"Level_99", "Level_40"}) {
        Fresh();
        // A request still marked as running would make the next LoadScene be ignored, so the
        // loader's static state is cleared before each case.
        LoadingSceneManager::ResetForTests();
        engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_40"});
        LoadingSceneManager::LoadScene(scene, "");
        // The target is replaced during the request itself, so the loading screen never starts on
        // a scene it cannot load.
        EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Main_Menu") << scene;
        EXPECT_FALSE(LoadingSceneManager::pendingToast.empty()) << scene;
        RunFor(3.0f);
        EXPECT_EQ(Active(), "Main_Menu") << scene;
        EXPECT_TRUE(LoadingSceneManager::pendingToast.empty()) << "the menu showed the toast";
    }
    // A second request while one runs is ignored.
    Fresh();
    LoadingSceneManager::ResetForTests();
    engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1"});
    LoadingSceneManager::LoadScene("Main_Menu", "");
    // The request is refused in two states: here before the loading screen has appeared, and again
    // after the Frame below, when it is up. Each refusal logs a warning, hence at least two.
    LoadingSceneManager::LoadScene("Level_1", "");
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Main_Menu");
    Frame();
    LoadingSceneManager::LoadScene("Level_1", "");
    EXPECT_EQ(LoadingSceneManager::_sceneToLoad, "Main_Menu");
    EXPECT_GE(engine::Log::Texts(engine::LogLevel::Warning).size(), 2u);
    // Without a loading-screen scene the move is direct.
    Fresh();
    LoadingSceneManager::ResetForTests();
    engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1"});
    LoadingSceneManager::LoadingScreenSceneName = "NoSuchScreen";
    LoadingSceneManager::LoadScene("Main_Menu", "");
    // One frame is enough because the direct move has no bar to fill and no delays to wait for.
    Frame();
    EXPECT_EQ(Active(), "Main_Menu");
}

}  // namespace
}  // namespace starlock::test
