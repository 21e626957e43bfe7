// The cross-promotion list in a small menu-like scene, headless: the facade, the manager and a
// row of three icon slots.

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Application.hpp"
#include "engine/Button.hpp"
#include "engine/FileReader.hpp"
#include "engine/WebImage.hpp"
#include "services/MoreGameFullManager.hpp"
#include "services/MoregameItemUi.hpp"
#include "services/MoregameManager.hpp"
#include "support/GameFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {
namespace {

using engine::Log;
using engine::LogLevel;

// Returns one list entry as JSON text, not as a Json value, so a test can join entries by hand
// into a "Moregames" array. The default icon is a file of the asset folder, so only tests that
// pass an address need a server.
std::string Game(const std::string& name, const std::string& link, const std::string& full = "",
                 bool feature = false, const std::string& icon = "sprites/promo_gemtide.png") {
    return engine::Json{
        {"GameName", name}, {"IconLink", icon}, {"GameLink", link}, {"FullLink", full}, {"Feature", feature}}
        .dump();
}

// Start builds the scene and lets it settle, and the tests then read or drive the manager and its
// slots directly. A test that needs its own preferences or environment must set them before Start.
class MoregameTest : public GameFixture {
protected:
    // With no argument the remote source is left alone and the built-in list is used.
    void Start(const std::string& listJson = "") {
        if (!listJson.empty()) {
            // The list is stored as a string inside the outer record, JSON within JSON. dump()
            // escapes it, so even a list cut off halfway leaves remote.json itself well formed,
            // and only the inner text is bad.
            testsupport::WriteFile(_dir / "remote.json",
                                   engine::Json{{"moregameInfor_android", listJson}}.dump());
            // Has to come before Build, so the manager already finds this source when its scene
            // comes up.
            engine::RemoteConfig::SetSource("file://" + (_dir / "remote.json").string());
        }
        Build(R"({"name": "menu", "objects": [
            {"template": "templates/MoregameManager.json"},
            {"template": "templates/API.json"},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
             "children": [{"template": "templates/MoreGamesRow.json"}]}]})");
        // Gives the list and the icons time to load, since tests look at the slots as soon as
        // Start returns.
        for (int i = 0; i < 4; ++i) Frame();
        manager = MoregameManager::Instance();
    }
    // Valid for 0 to 2 after Start. The lookup is not checked for null, so the row must have been
    // built first.
    MoregameItemUi* Slot(int i) const {
        return FindAny("Game_" + std::to_string(i))->GetComponent<MoregameItemUi>();
    }
    // Set by Start and not cleared by Fresh, which drops the engine it came from, so it must not
    // be used between Fresh and the next Start.
    MoregameManager* manager = nullptr;
};

TEST_F(MoregameTest, BuiltInListFillsTheRowAndTapsOpenTheStore) {
    Start();
    ASSERT_TRUE(MoregameManager::IsMoregameLoaded);
    ASSERT_TRUE(manager->featureItem);
    EXPECT_EQ(manager->featureItem->GameName, "Skyhop Rally");  // the one with Feature set
    // A set drops repeats: if two slots shared a game its size would be 2, not 3.
    std::set<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        MoregameItemUi* slot = Slot(i);
        EXPECT_FALSE(slot->IsLoading);
        EXPECT_TRUE(slot->IconView->gameObject()->activeSelf());
        EXPECT_EQ(slot->NameView->text, slot->Infor.GameName);
        shown.insert(slot->Infor.GameName);
    }
    // The first slot is the featured one; the other two get two different games of the other three.
    EXPECT_EQ(Slot(0)->Infor.GameName, "Skyhop Rally");
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.count("Skyhop Rally"), 1u);
    // A bare application id and a full store address open the same kind of page.
    for (int i = 0; i < 3; ++i) Slot(i)->OnClick();
    // rfind from position 0 matches only at the start of the address. The loop would pass on an
    // empty list, so the count after it is needed too.
    for (const auto& url : engine::Application::OpenedURLs())
        EXPECT_EQ(url.rfind("https://play.google.com/store/apps/details?id=com.quorvant.", 0), 0u) << url;
    EXPECT_EQ(engine::Application::OpenedURLs().size(), 3u);
    int shows = 0, clicks = 0;
    // Both kinds share one event name and differ by the "Show" parameter; an event without it
    // counts as a click. Expected are one show per filled slot and one click per OnClick above.
    for (const auto& e : engine::AnalyticsSink::Events())
        if (e.name == "MorgameAPI") (e.params.count("Show") ? shows : clicks) += 1;
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(clicks, 3);
}

TEST_F(MoregameTest, SlotsCycleThroughTheGamesLeastRecentlyShownFirst) {
    Start("{\"Moregames\": [" + Game("A", "com.x.a") + "," + Game("B", "com.x.b") + "," +
          Game("C", "com.x.c") + "]}");
    EXPECT_FALSE(manager->featureItem);  // no Feature and no full-screen picture
    // The row has already taken games during Start. Putting every game back and emptying the used
    // list gives the calls below a known beginning.
    manager->_moregameCanUse = manager->moregameInfors.Moregames;
    manager->_moregameUsed.clear();
    MoregameItemUi* a = Slot(0);
    MoregameItemUi* b = Slot(1);
    manager->GetGame(a);
    manager->GetGame(b);
    // Which game comes first is not assumed, only that the two differ. The third call must then
    // bring the one left over, which the set comparison checks without caring about order.
    EXPECT_NE(a->Infor.GameName, b->Infor.GameName);
    const std::string first = a->Infor.GameName, second = b->Infor.GameName;
    manager->GetGame(a);
    const std::string third = a->Infor.GameName;
    EXPECT_EQ((std::set<std::string>{first, second, third}), (std::set<std::string>{"A", "B", "C"}));
    // From now on the least recently handed-out game comes back each time.
    for (const std::string& expected : {first, second, third, first}) {
        // If the first three were A, B, C, these four calls must give A, B, C, A; the last proves
        // that the cycle wraps. Only slot b asks, so the order cannot depend on which slot is
        // served.
        manager->GetGame(b);
        EXPECT_EQ(b->Infor.GameName, expected);
    }
}

TEST_F(MoregameTest, FeaturedGameWithoutAFeatureFlagAndTheFullPromotionOncePerRun) {
    const std::string list = "{\"Moregames\": [" + Game("A", "com.x.a") + "," +
                             Game("B", "com.x.b", "sprites/promo_skyhop_full.png") + "]}";
    // First run on the device: never shown.
    Start(list);
    // Neither game has the Feature flag; B is picked because it alone has a full-screen picture.
    ASSERT_TRUE(manager->featureItem);
    EXPECT_EQ(manager->featureItem->GameName, "B");
    EXPECT_TRUE(manager->openFirstTime);
    // Stays 0 through all three requests: refused on the first run, shown and closed on the later
    // one, and refused again after that.
    int called = 0;
    manager->ShowMoregameFull([&] { ++called; });
    EXPECT_EQ(engine::FindObjectOfType<MoreGameFullManager>(), nullptr);
    EXPECT_EQ(called, 0);

    // A later run: shown once, the close button after 3 s.
    Fresh();
    // Goes after Fresh, which empties the preferences, and before Start, so the manager sees a
    // device that has run the game before.
    engine::PlayerPrefs::SetInt("FirstOpenMoreGame", 1);
    Start(list);
    // Checked first so that a picture that failed to load is not mistaken for a promotion that
    // refused to open.
    ASSERT_NE(manager->featureImage, nullptr);
    manager->ShowMoregameFull([&] { ++called; });
    MoreGameFullManager* full = engine::FindObjectOfType<MoreGameFullManager>();
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->closeBtn->activeSelf());
    // 186 frames, a little past the 3 s, so rounding of the frame time cannot decide the result.
    RunFor(3.1f);
    EXPECT_TRUE(full->closeBtn->activeSelf());
    // Opening the store does not close the promotion; the close click below still works on the
    // same object.
    full->ButtonDownloadClick();
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://play.google.com/store/apps/details?id=com.x.b");
    full->ButtonCloseClick();
    Frame();
    EXPECT_EQ(engine::FindObjectOfType<MoreGameFullManager>(), nullptr);
    manager->ShowMoregameFull([&] { ++called; });  // at most once per run
    EXPECT_EQ(engine::FindObjectOfType<MoreGameFullManager>(), nullptr);
    EXPECT_EQ(called, 0);
}

// A game counts as installed when a desktop entry named after its package lies in the user's
// applications folder, so a temporary data folder can stand for a device that has both.
TEST_F(MoregameTest, InstalledGamesAreLeftOut) {
    testsupport::TempDir data;
    testsupport::WriteFile(data / "applications/com.x.a.desktop", "[Desktop Entry]\n");
    testsupport::WriteFile(data / "applications/com.x.b.desktop", "[Desktop Entry]\n");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv below may invalidate the text that getenv returned. The null test
    // on old is kept for later, to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    // A carries the Feature flag, yet being installed outweighs it: no featured game is chosen.
    Start("{\"Moregames\": [" + Game("A", "com.x.a", "", true) + "," + Game("B", "com.x.b") + "]}");
    // Put back before any check, so a failing one cannot leave the changed variable to later
    // tests.
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(manager->featureItem);
    EXPECT_TRUE(manager->_moregameCanUse.empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i)->Infor.GameName.empty());
}

TEST_F(MoregameTest, HostileListsKeepTheBuiltInOneWithOneWarning) {
    // In turn: a root that is not an object, a list that is not an array, a number for a name, a
    // string for a flag, text cut off early, and arrays nested 50 deep.
    for (const std::string& bad :
         std::vector<std::string>{"[1]", "{\"Moregames\": 5}", "{\"Moregames\": [{\"GameName\": 7}]}",
                                  "{\"Moregames\": [{\"Feature\": \"yes\"}]}", "{\"Moregames\": [",
                                  std::string(50, '[') + std::string(50, ']')}) {
        SCOPED_TRACE(bad);
        // Clears the log, so the single warning expected below belongs to this case alone.
        Fresh();
        Start(bad);
        EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
        // Compares the whole list, so a bad one that was partly taken over would show as well.
        EXPECT_EQ(manager->moregameInfors.ToJson(), MoregameManager::AndroidMoregameInfors().ToJson());
    }
}

TEST_F(MoregameTest, IconsFromTheNetworkAreCachedAndABadOneLeavesTheSlotEmpty) {
    std::string png;
    ASSERT_EQ(engine::ReadFile(std::string(STARLOCK_ASSET_DIR) + "/sprites/promo_gemtide.png", png),
              engine::ReadStatus::Ok);
    testsupport::LoopbackServer server;
    server.Serve("/good.png", png, 200, "image/png");
    // Answers with status 200, so the icon has to be refused for its content, not for an error
    // code.
    server.Serve("/bad.png", "<html>not found</html>", 200, "text/html");
    ASSERT_TRUE(server.Start());
    // The icon cache checked below lies beside the preferences file, so this test replaces the
    // fixture's in-memory store with a file in its own folder.
    engine::PlayerPrefs::Open(_dir / "prefs.json");
    const std::string list = "{\"Moregames\": [" +
                             Game("Good", "com.x.good", "", false, server.Url("/good.png")) + "," +
                             Game("Bad", "com.x.bad", "", false, server.Url("/bad.png")) + "]}";
    Start(list);
    MoregameItemUi* good = nullptr;
    MoregameItemUi* bad = nullptr;
    // Which slot got which game is not fixed, so they are found by name. With two games for three
    // slots one may repeat, and then the later slot is used.
    for (int i = 0; i < 3; ++i) {
        if (Slot(i)->Infor.GameName == "Good") good = Slot(i);
        if (Slot(i)->Infor.GameName == "Bad") bad = Slot(i);
    }
    ASSERT_TRUE(good && bad);
    EXPECT_TRUE(good->IconView->gameObject()->activeSelf());
    EXPECT_FALSE(bad->IconView->gameObject()->activeSelf());
    // A failed icon must still end the loading state.
    EXPECT_FALSE(bad->IsLoading);
    EXPECT_TRUE(std::filesystem::exists(_dir / "cache" / "icons" /
                                        engine::WebImage::CacheName(server.Url("/good.png"))));
    EXPECT_FALSE(std::filesystem::exists(_dir / "cache" / "icons" /
                                         engine::WebImage::CacheName(server.Url("/bad.png"))));
    int warnings = 0;
    for (const auto& w : Log::Texts(LogLevel::Warning)) warnings += w.find("/bad.png") != std::string::npos;
    // At least one, not exactly one, since more than one slot may have asked for the bad icon.
    EXPECT_GE(warnings, 1);
    engine::PlayerPrefs::OpenInMemory();
}

// Needs no engine or scene, as the parser is static and fills the list it is given.
TEST(MoregameSheet, EachRowAfterTheHeaderBecomesAGame) {
    MoregameInfors list;
    MoregameManager::FillMoregameFromCsv(
        "Name,Link,Icon,Feature,Full\r\n"
        "Alpha,com.x.alpha,https://cdn.example/alpha,TRUE,https://cdn.example/alpha_full.png\r\n"
        "Beta,https://play.google.com/store/apps/details?id=com.x.beta,icons/beta.PNG,false\r\n"
        "Gamma,com.x.gamma,gamma.png\r\n"
        ",the sheet ends here\r\n"
        "Hidden,com.x.hidden,h.png,true,\r\n",
        list);
    // Five rows follow the header, but the one with an empty name ends the reading, so "Hidden" is
    // left out although its own row is complete.
    ASSERT_EQ(list.Moregames.size(), 3u);
    const MoregameInfor& a = list.Moregames[0];
    EXPECT_EQ(a.GameName, "Alpha");
    EXPECT_EQ(a.GameLink, "com.x.alpha");
    EXPECT_EQ(a.IconLink, "https://cdn.example/alpha.png");  // ".png" added
    EXPECT_TRUE(a.Feature);                                  // any case of "true"
    EXPECT_EQ(a.FullLink, "https://cdn.example/alpha_full.png");
    EXPECT_EQ(list.Moregames[1].IconLink, "icons/beta.PNG.png");  // the test is case-sensitive
    EXPECT_FALSE(list.Moregames[1].Feature);
    // The row has only four columns; a missing one reads as empty.
    EXPECT_EQ(list.Moregames[1].FullLink, "");
    EXPECT_EQ(list.Moregames[2].IconLink, "gamma.png");
    // A bare application id and the full store address name the same game.
    EXPECT_EQ(MoregameManager::GetPackage(list.Moregames[1].GameLink), "com.x.beta");
}

TEST_F(MoregameTest, TheOlderStripFillsItsThreeSlotsFromTheDownloadedRecord) {
    // Builds a strip wired to its slots by "#id" references. The same list serves as icons and as
    // buttons, because each slot object carries both an Image and a Button.
    auto strip = [&](const std::string& address) {
        std::string slots, icons, names;
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i), comma = i ? "," : "";
            slots += comma + R"({"id": "slot)" + n + R"(", "name": "Slot)" + n +
                     R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
                 "children": [{"id": "name)" +
                     n +
                     R"(", "name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
            icons += comma + "\"#slot" + n + "\"";
            names += comma + "\"#name" + n + "\"";
        }
        Build(
            R"({"name": "menu", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"},
              {"type": "MoreGameButton", "fields": {"icons": [)" +
            icons + "], \"names\": [" + names + "], \"buttons\": [" + icons + "], \"configAddress\": \"" +
            address + "\"}}], \"children\": [" + slots + "]}]}");
        for (int i = 0; i < 3; ++i) Frame();
    };
    testsupport::WriteFile(_dir / "strip.json",
                           R"({"featured": {"bundleID": "com.quorvant.skyhop", "name": "Skyhop Rally",
        "icon": "sprites/promo_skyhop.png"},
        "moreGames": [{"bundleID": "com.quorvant.gemtide", "name": "Gem Tide", "icon": "sprites/promo_gemtide.png"}]})");
    strip("file://" + (_dir / "strip.json").string());
    auto text = [](int i) {
        return FindAny("Slot" + std::to_string(i))
            ->transform()
            ->Find("Label")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text;
    };
    auto image = [](int i) { return FindAny("Slot" + std::to_string(i))->GetComponent<engine::Image>(); };
    EXPECT_EQ(text(0), "Skyhop Rally");
    EXPECT_EQ(text(1), "Gem Tide");  // one game in the list: both random slots show it
    EXPECT_EQ(text(2), "Gem Tide");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(image(i)->sprite) << i;
    // Slot 2 is one of the random slots, so its button must open the game drawn for it and not the
    // featured one.
    FindAny("Slot2")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(engine::Application::LastOpenedURL(),
              "https://play.google.com/store/apps/details?id=com.quorvant.gemtide");

    // No record (a download error) or a bad one: the slots stay as the scene made them.
    for (const std::string& body : {std::string(), std::string("[\"not a record\"]")}) {
        Fresh();
        // The folder outlives Fresh, so the case without a file has to run before the one that
        // writes bad.json.
        if (!body.empty()) testsupport::WriteFile(_dir / "bad.json", body);
        strip("file://" + (_dir / "bad.json").string());
        EXPECT_EQ(text(0), "");
        EXPECT_FALSE(image(0)->sprite);
        // A missing record passes silently, while one of the wrong shape logs a single warning.
        EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), body.empty() ? 0u : 1u) << body;
    }
}

}  // namespace
}  // namespace starlock::test
