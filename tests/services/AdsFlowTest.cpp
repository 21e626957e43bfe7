// The facade and its ad adapter driven headless through the real loop, with the house-ad
// network following an ad script and remote configuration read from a file or a loopback server.

#include <string>
#include <vector>

#include "engine/AdNetwork.hpp"
#include "engine/Application.hpp"
#include "engine/DrawList.hpp"
#include "engine/Graphics.hpp"
#include "framework/Dialog.hpp"
#include "framework/EventDispatcher.hpp"
#include "meta/GameData.hpp"
#include "meta/UIController.hpp"
#include "services/ADSManager.hpp"
#include "services/APIExtention.hpp"
#include "support/GameFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {
namespace {

using engine::AnalyticsSink;
using engine::Log;
using engine::LogLevel;

// Each test calls Start to bring up the facade, then moves time with RunFor and reads the results
// from callbacks, analytics steps and logged toasts.
class AdsFlowTest : public GameFixture {
protected:
    /// A remote document with `infor` fields changed from the built-in one (JSON object body).
    std::string Remote(const std::string& changes) {
        // Starting from the built-in values keeps every field a test does not name valid. The
        // inner document travels as a string inside the outer one, so it is dumped twice:
        // NumTryLoad 0 arrives as escaped text under apiInfor_android.
        engine::Json doc = API::AndroidApiInfor().ToJson();
        const engine::Json parsed = engine::Json::parse(changes);
        for (auto& [k, v] : parsed.items()) doc[k] = v;
        return engine::Json{{"apiInfor_android", doc.dump()}}.dump();
    }
    /// Starts the facade with this ad script and, if given, this remote document.
    void Start(const std::string& adsScript, const std::string& remoteBody = "") {
        // The network and the remote source must be in place before the scene is built, because
        // the facade starts using them in its first frames. An empty remoteBody leaves the current
        // source alone, which the loopback test relies on.
        std::string error;
        ASSERT_TRUE(engine::AddHouseAdNetwork(*_engine, adsScript, &error)) << error;
        if (!remoteBody.empty()) {
            testsupport::WriteFile(_dir / "remote.json", remoteBody);
            engine::RemoteConfig::SetSource("file://" + (_dir / "remote.json").string());
        }
        Build(R"({"name": "inline", "objects": [{"template": "templates/API.json"}]})");
        Frame();
        Frame();  // the fetch ends on the first frame, the facade reads it on the next
        api = API::Instance();
        ASSERT_NE(api, nullptr);
    }
    /// The "Ads" steps sent for one kind, in order.
    static std::vector<std::string> Steps(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsSink::Events())
            if (e.name == "Ads" && e.params.count(kind)) out.push_back(e.params.at(kind));
        return out;
    }
    // Toasts are counted through their log lines, so a count of 1 also rules out a repeated
    // message.
    static int Toasts(const std::string& text) { return Log::Count("Toast: " + text); }

    // Null until Start has run, and assigned again by each Start, so tests that call Fresh between
    // cases must not keep an older pointer.
    API* api = nullptr;
};

// Follows one video from preload to payment. The 0.5 s latency explains why nothing is loaded
// right after Start but a video is ready 0.6 s later.
TEST_F(AdsFlowTest, RewardedVideoWatchedPaysOnceAfterTheHandBack) {
    Start(R"({"reward": {"load": ["filled"], "show": ["watched"], "latency": 0.5}})");
    ASSERT_NE(api->adapter, nullptr);  // no source: the built-in document, which passes its check
    EXPECT_FALSE(api->IsRewardLoaded());
    RunFor(0.6f);
    ASSERT_TRUE(api->IsRewardLoaded());

    std::vector<bool> results;
    api->ShowReward([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(api->loadingObj->activeSelf());
    // A show requested during another must answer false at once and must not disturb the first,
    // whose own callback still gets its single true below.
    std::vector<bool> second;
    api->ShowReward([&](bool ok) { second.push_back(ok); });  // while the first is showing
    EXPECT_EQ(second, std::vector<bool>{false});
    RunFor(5.5f);
    EXPECT_TRUE(results.empty());  // closed, the result comes 1 s of real time later
    RunFor(1.0f);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(api->showGiftCount, 1);
    EXPECT_FALSE(api->loadingObj->activeSelf());
    // The extra time would expose a second payment, and it lets the preload of the next video
    // finish for the step list.
    RunFor(2.0f);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(Steps("reward"), (std::vector<std::string>{"request", "loaded", "opening", "finish", "rewarded",
                                                         "closed", "request", "loaded"}));
}

// The video closes after 2 s and the result follows 1 s later, so 3.5 s covers both. An unfinished
// video must not count towards the gift.
TEST_F(AdsFlowTest, ClosedEarlyGivesFalseAndTheToast) {
    Start(R"({"reward": {"load": ["filled"], "show": ["closed_early"], "closeAfter": 2}})");
    RunFor(0.6f);
    std::vector<bool> results;
    api->ShowReward([&](bool ok) { results.push_back(ok); });
    RunFor(3.5f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Toasts("Video Reward Not Completed"), 1);
    EXPECT_EQ(api->showGiftCount, 0);
}

// One video watched to the end pays; the next one, closed early, must not pay on the strength of
// the first.
TEST_F(AdsFlowTest, AVideoClosedEarlyAfterAWatchedOneGivesNothing) {
    Start(R"({"reward": {"load": ["filled", "filled"], "show": ["watched", "closed_early"], "closeAfter": 2,
                         "latency": 0.5}})");
    RunFor(0.6f);
    std::vector<bool> results;
    api->ShowReward([&](bool ok) { results.push_back(ok); });
    RunFor(8.0f);  // watched, handed back, and the next one loaded
    ASSERT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(api->IsRewardLoaded());
    api->ShowReward([&](bool ok) { results.push_back(ok); });
    RunFor(4.0f);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(Toasts("Video Reward Not Completed"), 1);
    EXPECT_EQ(api->showGiftCount, 1);
}

// A scene's advertisement buttons: the banner at start, labels refreshed only for a video
// watched to the end, and the way home.
TEST_F(AdsFlowTest, AdButtonsShowTheBannerPayOnlyForAWatchedVideoAndGoHome) {
    Start(R"({"reward": {"load": ["filled", "filled"], "show": ["closed_early", "watched"], "closeAfter": 2,
                         "latency": 0.5}})");
    API::IsBannerShowing = false;
    Build(R"({"name": "inline", "objects": [{"name": "Ads", "components": [{"type": "ADSManager"}]}]})");
    Frame();
    EXPECT_TRUE(API::IsBannerShowing) << "shown when the scene starts";
    int refreshed = 0;
    EventCallback listener([&](engine::Component*, const std::any&) { ++refreshed; });
    EventDispatcher::RegisterListener(EventID::UpdateData, listener);
    RunFor(0.6f);
    auto* ads = engine::FindObjectOfType<ADSManager>();
    ASSERT_NE(ads, nullptr);
    ads->ShowRewardBasedVideo();
    RunFor(4.0f);
    EXPECT_EQ(refreshed, 0) << "closed early";
    RunFor(1.0f);
    ads->ShowRewardBasedVideo();
    RunFor(8.0f);
    EXPECT_EQ(refreshed, 1) << "watched to the end";
    EventDispatcher::RemoveListener(EventID::UpdateData, listener);
    ads->BackToHome();
    RunFor(0.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Main_Menu");
}

// Each request uses up the next entry of the load script. Start-up and its retry take the first
// two errors, the first show and its retry take the other two, and the second show gets the filled
// entry.
TEST_F(AdsFlowTest, ShowWhileLoadingWaitsThenRetriesRunOut) {
    // NumTryLoad 1 in the built-in document: the first load and one retry both fail.
    Start(R"({"reward": {"load": ["error", "error", "error", "error", "filled"], "latency": 0.5}})");
    RunFor(1.2f);  // the start-up request and its retry failed
    EXPECT_EQ(Steps("reward"),
              (std::vector<std::string>{"request", "failed", "try_load1", "request", "failed"}));
    std::vector<bool> results;
    api->ShowReward([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(api->loadingObj->activeSelf());  // waits for the load
    RunFor(1.2f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Toasts("Video Ads are unavailable at the moment"), 1);
    EXPECT_FALSE(api->loadingObj->activeSelf());

    // The next load fills while a show waits for it: it is shown the moment it loads.
    api->ShowReward([&](bool ok) { results.push_back(ok); });
    // The three parts cover the 0.5 s load, the video of about 5 s and the 1 s before the result
    // is handed back.
    RunFor(0.6f + 5.1f + 1.1f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

// In a level with interstitials on, Menu on the pause page changes the screen at once: the
// loading overlay is drawn over the pages in the very next frame, before the ad.
TEST_F(AdsFlowTest, TheLoadingOverlayIsOnScreenAtOnceBeforeAnInterstitial) {
    std::string error;
    ASSERT_TRUE(engine::AddHouseAdNetwork(
        *_engine, R"({"interstitial": {"load": ["filled"]}, "latency": 0.1})", &error))
        << error;
    testsupport::WriteFile(
        _dir / "remote.json",
        Remote(R"({"IsUseInterstitial": true, "InterstitialInterval": 60, "TimeLoading": 2})"));
    engine::RemoteConfig::SetSource("file://" + (_dir / "remote.json").string());
    // The facade of the splash, kept for the whole run, as a player meets it.
    LoadBuildScene("Splash");
    RunFor(0.5f);
    LoadBuildScene("Main_Menu");
    RunFor(1.0f);
    LoadBuildScene("Level_1");
    RunFor(1.0f);
    Tap(engine::KeyCode::Escape);
    RunFor(0.5f);
    ASSERT_EQ(Page(), "PausePage");
    Click("Level/Canvas/PausePage/Panel/Menu");
    Frame();
    auto drawnTexts = [] {
        engine::DrawList list;
        engine::Graphics::CollectFrame(list);
        std::vector<std::string> out;
        for (const auto& c : list.commands())
            if (!c.text.empty()) out.push_back(c.text);
        return out;
    };
    const auto texts = drawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading..."), texts.end()) << "the overlay is drawn";
    RunFor(2.5f);
    EXPECT_EQ(Steps("interstitial").back(), "opening");
}

// The menu's video buttons pressed while the video is still loading: the overlay stays up, the
// video plays the moment it has loaded and pays; no "unavailable" toast on the way.
TEST_F(AdsFlowTest, TheMenusVideoButtonsWaitForAVideoStillLoading) {
    std::string error;
    ASSERT_TRUE(engine::AddHouseAdNetwork(
        *_engine,
        R"({"reward": {"load": ["filled", "filled", "filled"], "show": ["watched", "watched"], "latency": 1.5}})",
        &error))
        << error;
    engine::PlayerPrefs::SetInt(engine::LivesStore::kLivesKey, 3);
    LoadBuildScene("Main_Menu");
    Frame();
    Frame();
    API* menuApi = API::Instance();
    ASSERT_TRUE(menuApi && menuApi->adapter);
    ASSERT_FALSE(menuApi->IsRewardLoaded()) << "still loading";
    UIManager::Instance()->ShowPage("RefillPage", true);
    Frame();
    Click("Canvas/RefillPage/Panel/Video");
    RunFor(0.5f);
    EXPECT_TRUE(menuApi->loadingObj->activeSelf()) << "waiting for the video";
    EXPECT_EQ(Toasts("Video Ads are unavailable at the moment"), 0);
    RunFor(1.5f + 5.5f + 1.5f);  // loaded, watched, handed back
    EXPECT_EQ(Find<engine::LivesStore>()->Lives(), 4);
    EXPECT_FALSE(menuApi->loadingObj->activeSelf());

    UIController::Instance()->OnPressWatchAdsGetCoin();  // the next video is loading again
    RunFor(1.5f + 5.5f + 1.5f);
    EXPECT_EQ(GameData::Coin(), 10);
    EXPECT_EQ(Toasts("Video Ads are unavailable at the moment"), 0);
}

// The remote document turns interstitials on with a 60 s interval. The test then asks for ads just
// before and just after that limit, and again after time spent paused.
TEST_F(AdsFlowTest, InterstitialPacingOnGameTime) {
    Start(R"({"interstitial": {"load": ["filled"]}, "reward": {"load": ["filled"]}, "latency": 0.2})",
          Remote(R"({"IsUseInterstitial": true, "InterstitialInterval": 60, "TimeLoading": 1})"));
    RunFor(0.3f);
    std::vector<bool> closes;
    api->ShowFull([&](bool ok) { closes.push_back(ok); });  // the first one is allowed at once
    EXPECT_TRUE(api->loadingObj->activeSelf());
    RunFor(1.0f + 3.1f);
    EXPECT_EQ(closes, std::vector<bool>{true});
    // The interval is measured from the adapter's own time stamp, so the cases are placed relative
    // to it and not to the moment of the call.
    const double shown = api->adapter->_lastTimeShowInterstitial;

    struct Case {
        double after;
        bool shows;
    };
    // 59 s and 61 s lie on either side of the 60 s interval. The order matters because time only
    // runs forward, and the show at 61 s also proves that the refusal at 59 s did not restart the
    // interval.
    for (const Case c : {Case{59, false}, Case{61, true}}) {
        SCOPED_TRACE(c.after);
        RunUntil(shown + c.after);
        closes.clear();
        api->ShowFull([&](bool ok) { closes.push_back(ok); });
        if (!c.shows) {
            EXPECT_EQ(closes, std::vector<bool>{false});
            continue;
        }
        EXPECT_TRUE(closes.empty());
        RunFor(4.2f);
        EXPECT_EQ(closes, std::vector<bool>{true});
    }

    // A rewarded video also counts as a full-screen ad for the pacing.
    RunFor(0.3f);
    api->ShowReward([](bool) {});
    RunFor(6.5f);
    closes.clear();
    RunFor(30);
    api->ShowFull([&](bool ok) { closes.push_back(ok); });
    EXPECT_EQ(closes, std::vector<bool>{false});

    // Paused game time does not count.
    engine::Time::timeScale = 0;
    // Had these 40 s counted, they would add to the 30 s already run since the video and pass the
    // 60 s limit, and the show would be allowed.
    RunFor(40);
    engine::Time::timeScale = 1;
    closes.clear();
    api->ShowFull([&](bool ok) { closes.push_back(ok); });
    EXPECT_EQ(closes, std::vector<bool>{false});
}

// NumTryLoad counts the retries after the first request: 0 gives one request, and 2 gives up to
// three. With two retries the third request meets the filled entry, and the banner opens without
// being asked again.
TEST_F(AdsFlowTest, RetriesFollowNumTryLoad) {
    struct Case {
        int tries;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {0, {"request", "failed"}},
        {2,
         {"request", "failed", "try_load1", "request", "failed", "try_load2", "request", "loaded",
          "opening"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tries);
        // Steps reads the whole event list, so each case needs a fresh game or it would also see
        // the steps of the case before.
        Fresh();
        Start(R"({"banner": {"load": ["error", "no_fill", "filled"], "latency": 0.1}})",
              Remote(R"({"NumTryLoad": )" + std::to_string(c.tries) + "}"));
        RunFor(0.5f);
        EXPECT_EQ(Steps("banner"), c.steps);
    }
    // NumTryLoad 0: nothing more until the next show asks again.
    Fresh();
    Start(R"({"banner": {"load": ["error", "filled"], "latency": 0.1}})", Remote(R"({"NumTryLoad": 0})"));
    RunFor(1);
    EXPECT_EQ(Steps("banner"), (std::vector<std::string>{"request", "failed"}));
    // An explicit show starts a new request even though the automatic retries are used up. The
    // expected list still begins with the first failed attempt because nothing was reset in
    // between.
    api->ShowBanner();
    RunFor(0.2f);
    EXPECT_EQ(Steps("banner"),
              (std::vector<std::string>{"request", "failed", "request", "loaded", "opening"}));
}

// With the switch on, every show pays at once without a network. The gift is checked before each
// show, so at index n exactly n videos have been watched: it is offered at 0, 3 and 6, and not at
// 1, 2, 4 or 5.
TEST_F(AdsFlowTest, IsShowGiftEveryThirdVideo) {
    API::testRewardResult = true;
    Start("");
    for (int videos = 0; videos <= 6; ++videos) {
        EXPECT_EQ(api->IsShowGift(), videos % 3 == 0) << videos;
        api->ShowReward(nullptr);
    }
    API::testRewardResult.reset();
    EXPECT_FALSE(api->IsShowGift());  // nothing ready (headless default: no fill)
}

// The ad script would fill the request, so the empty step list shows that the switch stops the
// request itself and not merely the showing.
TEST_F(AdsFlowTest, NoRewardsWhenTheDocumentSwitchesThemOff) {
    Start(R"({"reward": {"load": ["filled"]}})", Remote(R"({"IsUseReward": false})"));
    RunFor(1);
    EXPECT_FALSE(api->IsRewardLoaded());
    std::vector<bool> results;
    api->ShowReward([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(Steps("reward").empty());
}

TEST_F(AdsFlowTest, StoreAddressesAndTheGate) {
    struct Case {
        std::string link;
        std::string opened;
    };
    const Case stores[] = {
        {"8443217780012345678", "https://play.google.com/store/apps/dev?id=8443217780012345678"},
        {"https://play.google.com/store/apps/dev?id=8443217780012345678",
         "https://play.google.com/store/apps/dev?id=8443217780012345678"},
        {"Quorvant", "https://play.google.com/store/apps/developer?id=Quorvant"},
        {"https://play.google.com/store/apps/developer?id=Quorvant+Games",
         "https://play.google.com/store/apps/developer?id=Quorvant+Games"},
        // A name with a space or an ampersand is encoded, so the address gate lets it through.
        {"Quorvant Games", "https://play.google.com/store/apps/developer?id=Quorvant%20Games"},
        {"Q&A Games", "https://play.google.com/store/apps/developer?id=Q%26A%20Games"},
        {"https://play.google.com/store/apps/developer?id=Quorvant Games",
         "https://play.google.com/store/apps/developer?id=Quorvant%20Games"},
    };
    for (const Case& c : stores) EXPECT_EQ(API::StoreAddress(c.link), c.opened) << c.link;
    EXPECT_EQ(API::GameAddress("com.quorvant.starlock"),
              "https://play.google.com/store/apps/details?id=com.quorvant.starlock");
    EXPECT_EQ(API::GameAddress("https://play.google.com/store/apps/details?id=com.quorvant.starlock"),
              "https://play.google.com/store/apps/details?id=com.quorvant.starlock");

    Start("");
    api->GotoGame();
    api->GotoStore();
    api->apiInfor.StoreLink = "https://evil.example/store/apps/developer?id=x";
    api->GotoStore();  // refused by the gate, with its reason
    api->apiInfor.StoreLink = "Quorvant Games";
    api->GotoStore();
    EXPECT_EQ(engine::Application::OpenedURLs(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quorvant.starlock",
                                        "https://play.google.com/store/apps/developer?id=Quorvant",
                                        "https://play.google.com/store/apps/developer?id=Quorvant%20Games"}));
    EXPECT_EQ(Log::Count("OpenURL refused: host 'evil.example' is not on the allow-list: "
                         "https://evil.example/store/apps/developer?id=x"),
              1);
}

// Empty and missing text both give no value, while other text loses every carriage return,
// including doubled and trailing ones.
TEST_F(AdsFlowTest, ExtensionHelpers) {
    EXPECT_EQ(APIExtention::CorrectString(std::string()), std::nullopt);
    EXPECT_EQ(APIExtention::CorrectString(std::nullopt), std::nullopt);
    EXPECT_EQ(APIExtention::CorrectString(std::string("a\rb\r\rc\r")), std::string("abc"));
    // The shuffle never leaves the last element in place (i itself is never picked).
    for (int run = 0; run < 20; ++run) {
        // An ordinary shuffle leaves the last of five elements in place one time in five, so
        // twenty runs would miss it only about once in a hundred. Comparing a sorted copy shows
        // that no element was lost or duplicated.
        std::vector<int> v{0, 1, 2, 3, 4};
        APIExtention::Shuffle(v);
        EXPECT_NE(v.back(), 4);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

// An outdated game still gets its adapter and merely offers the update. A document for another
// bundle blocks the adapter, and with it all ads.
TEST_F(AdsFlowTest, ServiceInfoCheckDialogs) {
    struct Case {
        std::string changes;
        std::string dialog;
        bool adapter;
    };
    const Case cases[] = {
        {R"({"versionCode": 0})", "", true},
        {R"({"versionCode": 999999, "whatNewVersion": "Level 9 is out"})", "UPDATE", true},
        {R"({"BundleId": "com.someone.else"})", "OUT OF DATE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes);
        Fresh();
        Start("", Remote(c.changes));
        Frame();
        Dialog* d = Dialog::Shared();
        // The shared dialog may be null when nothing was ever shown, so that case reads as an
        // empty title and matches the first row.
        EXPECT_EQ(d ? d->OpenTitle() : std::string(), c.dialog);
        EXPECT_EQ(api->adapter != nullptr, c.adapter);
        if (c.dialog == "UPDATE") {
            EXPECT_EQ(d->message->text, "Level 9 is out");
            d->PressFirst();  // "YES" opens the game's page
            EXPECT_FALSE(d->IsOpen());
            EXPECT_EQ(engine::Application::LastOpenedURL(),
                      "https://play.google.com/store/apps/details?id=com.quorvant.starlock");
        }
        if (c.dialog == "OUT OF DATE") {
            EXPECT_FALSE(d->secondButton->gameObject()->activeSelf());  // one button
            std::vector<bool> results;
            // Without an adapter the answer must come during the call, since no frame runs before
            // the check.
            api->ShowReward([&](bool ok) { results.push_back(ok); });
            EXPECT_EQ(results, std::vector<bool>{false});
        }
    }
}

TEST_F(AdsFlowTest, HostileServiceInfoKeepsTheBuiltInValuesWithOneWarningEach) {
    // The bad documents include wrong root types, a number too large for a double, fields of the
    // wrong type, an excessive retry count, deep nesting and cut-off text. They skip Remote, which
    // parses its argument and would throw on the cut-off one.
    const std::string inner[] = {
        R"([1, 2])",
        R"(42)",
        R"({"versionCode": 1e999})",
        R"({"versionCode": "7"})",
        R"({"IsUseReward": "yes"})",
        R"({"offsetBanner": 0})",
        R"({"MaxAdContentRating": 9})",
        R"({"TestDevices": [1, 2]})",
        R"({"NumTryLoad": 100000})",
        std::string(40, '[') + std::string(40, ']'),
        R"({"BundleId": "com.quorvant.starlock", "truncated)",
    };
    for (const auto& text : inner) {
        SCOPED_TRACE(text);
        Fresh();
        Start("", engine::Json{{"apiInfor_android", text}}.dump());
        Frame();
        // Exactly one warning means that a bad document is reported, but not once per field or per
        // frame. The comparison below covers every serialised field, so one bad value must not
        // leave the others half applied.
        EXPECT_EQ(Log::Texts(LogLevel::Warning).size(), 1u);
        EXPECT_EQ(api->apiInfor.ToJson(), API::AndroidApiInfor().ToJson());
        EXPECT_NE(api->adapter, nullptr);
    }
}

TEST_F(AdsFlowTest, RemoteDocumentFromTheLoopbackServerSwitchesInterstitialsOn) {
    testsupport::LoopbackServer server;
    server.Serve("/remote",
                 Remote(R"({"IsUseInterstitial": true, "versionCode": 20000, "whatNewVersion": "New"})"));
    ASSERT_TRUE(server.Start());
    // Set before Start, which gets no remote body here and therefore keeps the server as the
    // source.
    engine::RemoteConfig::SetSource(server.Url("/remote"));
    Start(R"({"interstitial": {"load": ["filled"]}})");
    Frame();
    ASSERT_NE(api->adapter, nullptr);
    EXPECT_TRUE(api->apiInfor.IsUseInterstitial);
    // The served versionCode of 20000 is above the game's own, so the update dialog opens while
    // the adapter and the interstitial request go ahead.
    EXPECT_EQ(Dialog::Shared()->OpenTitle(), "UPDATE");
    EXPECT_EQ(Steps("interstitial"), std::vector<std::string>{"request"});
    // The document is fetched once per start; the additional frames must not ask the server again.
    EXPECT_EQ(server.requests.load(), 1);
}

}  // namespace
}  // namespace starlock::test
