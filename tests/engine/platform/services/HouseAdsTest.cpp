// The desktop house-ad network: scripted loads and shows on real time, headless.

#include <gtest/gtest.h>

#include "engine/AdNetwork.hpp"
#include "engine/DrawList.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

namespace {

using engine::AdEvent;
using engine::AdKind;

// One call of the listener, stamped with the real time at which it came, so that tests can measure
// delays as well as order.
struct Seen {
    AdKind kind;
    AdEvent event;
    double at;
};

class HouseAdsTest : public ::testing::Test {
protected:
    // Comes first in a test that uses a script: the network is added to the engine made here, and
    // net only borrows it. The listener writes into seen, so loads and shows are judged by the
    // events they send.
    void Start(const std::string& script) {
        engine::Log::Clear();
        eng = std::make_unique<engine::Engine>();
        std::string error;
        ASSERT_TRUE(engine::AddHouseAdNetwork(*eng, script, &error)) << error;
        net = engine::AdNetwork::Current();
        ASSERT_NE(net, nullptr);
        net->SetListener([this](AdKind k, AdEvent e, const std::string&) {
            seen.push_back({k, e, engine::Time::realtimeSinceStartup});
        });
    }
    // Turns seconds into whole frames of 1/60 s; the added 0.5 rounds to the nearest, so 1.1 s is
    // 66 frames and a product just under a whole number does not lose one.
    void Run(double seconds) { eng->RunFrames(static_cast<int>(seconds * 60 + 0.5), 1.0f / 60.0f); }
    std::vector<AdEvent> Events(AdKind kind) const {
        std::vector<AdEvent> out;
        for (const auto& s : seen)
            if (s.kind == kind) out.push_back(s.event);
        return out;
    }
    // Finds the first match only, so seen is cleared before a show that is to be timed. -1 means
    // the event never came.
    double At(AdKind kind, AdEvent event) const {
        for (const auto& s : seen)
            if (s.kind == kind && s.event == event) return s.at;
        return -1;
    }

    std::unique_ptr<engine::Engine> eng;
    engine::AdNetwork* net = nullptr;
    std::vector<Seen> seen;
};

TEST_F(HouseAdsTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    // Each load and each show takes the next entry of its list: the first load fails and the
    // second fills. The test loads a third time and expects a fill, so the last entry must go on
    // applying once the list is used up.
    Start(R"({"reward": {"load": ["error", "filled"], "show": ["watched", "closed_early"], "latency": 1}})");
    net->Load(AdKind::Rewarded, {});
    // Just over the scripted latency of 1 s, so the answer has arrived.
    Run(1.1);
    EXPECT_EQ(Events(AdKind::Rewarded), std::vector<AdEvent>{AdEvent::FailedToLoad});
    EXPECT_FALSE(net->Show(AdKind::Rewarded));  // nothing loaded
    net->Load(AdKind::Rewarded, {});
    Run(1.1);
    ASSERT_TRUE(net->IsLoaded(AdKind::Rewarded));
    // Drops the load events; the list compared below then holds this show alone.
    seen.clear();
    const double shownAt = engine::Time::realtimeSinceStartup;
    ASSERT_TRUE(net->Show(AdKind::Rewarded));
    EXPECT_FALSE(net->Show(AdKind::Rewarded));  // one full-screen ad at a time
    // Longer than the 5 s that earn the reward, so the close is seen too.
    Run(6);
    EXPECT_EQ(Events(AdKind::Rewarded),
              (std::vector<AdEvent>{AdEvent::Opening, AdEvent::EarnedReward, AdEvent::Closed}));
    // 0.05 s is three frames of slack at 60 frames a second.
    EXPECT_NEAR(At(AdKind::Rewarded, AdEvent::EarnedReward) - shownAt, 5.0, 0.05);

    // The second show is closed after 2 s: no reward.
    net->Load(AdKind::Rewarded, {});
    Run(1.1);
    seen.clear();
    ASSERT_TRUE(net->Show(AdKind::Rewarded));
    Run(6);
    EXPECT_EQ(Events(AdKind::Rewarded), (std::vector<AdEvent>{AdEvent::Opening, AdEvent::Closed}));
}

TEST_F(HouseAdsTest, InterstitialClosesAfterThreeSecondsAndHeadlessDefaultIsNoFill) {
    // Here the latency stands at the top level and holds for both kinds. The banner has no entry,
    // so it gets the headless default, which is no fill.
    Start(R"({"interstitial": {"load": ["filled"]}, "latency": 0.5})");
    net->Load(AdKind::Interstitial, {});
    net->Load(AdKind::Banner, {});
    Run(0.6);
    EXPECT_EQ(Events(AdKind::Banner), std::vector<AdEvent>{AdEvent::FailedToLoad});
    ASSERT_TRUE(net->Show(AdKind::Interstitial));
    const double shownAt = engine::Time::realtimeSinceStartup;
    Run(4);
    // No key is pressed: headless, the ad ends by itself.
    EXPECT_NEAR(At(AdKind::Interstitial, AdEvent::Closed) - shownAt, 3.0, 0.05);
    EXPECT_FALSE(net->IsShowingFullScreen());
}

// In the window an open ad waits for the player; keyboard and gamepad players close it too.
TEST_F(HouseAdsTest, InTheWindowKeysCloseAnAdOnceItMayClose) {
    engine::EngineConfig config;
    // Outside headless mode, loads without a script entry fill, so the script only needs to
    // shorten the latency.
    config.headless = false;
    eng = std::make_unique<engine::Engine>(config);
    std::string error;
    ASSERT_TRUE(engine::AddHouseAdNetwork(*eng, R"({"latency": 0.1})", &error)) << error;
    net = engine::AdNetwork::Current();
    // Holds the key for one frame, then lets go and runs two more, so that the close is done when
    // the caller checks.
    auto tap = [&](engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        Run(1.0 / 60);
        engine::Input::SetKey(key, false);
        Run(2.0 / 60);  // closes on the frame after the press
    };
    struct Case {
        AdKind kind;
        engine::KeyCode key;
        double after;  // seconds shown before the press
        bool closes;
    };
    // The times lie on either side of the two limits: an interstitial may close from 3 s, a
    // rewarded ad has paid at 5 s. Hence 1 and 3.5 for the first, 1 and 5.5 for the second.
    const Case cases[] = {
        {AdKind::Interstitial, engine::KeyCode::Return, 1, false},  // its X is not there yet
        {AdKind::Interstitial, engine::KeyCode::Return, 3.5, true},
        {AdKind::Interstitial, engine::KeyCode::JoystickButton1, 3.5, true},
        {AdKind::Rewarded, engine::KeyCode::Return, 1, false},  // confirm never throws a reward away
        {AdKind::Rewarded, engine::KeyCode::Escape, 1, true},   // back does, as the X does
        {AdKind::Rewarded, engine::KeyCode::JoystickButton0, 5.5, true},
    };
    for (const Case& c : cases) {
        net->Load(c.kind, {});
        Run(0.2);
        ASSERT_TRUE(net->Show(c.kind));
        Run(c.after);
        tap(c.key);
        EXPECT_EQ(!net->IsShowingFullScreen(), c.closes)
            << engine::KeyName(c.key) << " after " << c.after << " s on " << engine::AdKindName(c.kind);
        // Clears away an ad that rightly stayed open, since the next case could not show over it.
        // Three more seconds take an interstitial from 1 s past its limit; Escape closes a
        // rewarded ad at any time.
        if (net->IsShowingFullScreen()) Run(3), tap(engine::KeyCode::Escape);
        ASSERT_FALSE(net->IsShowingFullScreen());
    }
}

// Every line an open ad writes (the close hints included) stays off its picture, at each stage:
// before the reward, once earned, and for an interstitial once it may close.
TEST_F(HouseAdsTest, NoTextOfAnOpenAdIsDrawnOverItsPicture) {
    engine::EngineConfig config;
    config.headless = false;  // as in the window, where the keys' close hint shows
    eng = std::make_unique<engine::Engine>(config);
    std::string error;
    ASSERT_TRUE(engine::AddHouseAdNetwork(*eng, R"({"latency": 0.1})", &error)) << error;
    net = engine::AdNetwork::Current();
    // Strict comparisons: rectangles that only touch do not overlap, so a text ending at y 200 may
    // sit on the upper edge of a picture starting there.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    struct Case {
        AdKind kind;
        double after;
    };
    for (const Case& c :
         {Case{AdKind::Rewarded, 1}, Case{AdKind::Rewarded, 5.5}, Case{AdKind::Interstitial, 3.5}}) {
        net->Load(c.kind, {});
        Run(0.2);
        ASSERT_TRUE(net->Show(c.kind));
        Run(c.after);
        engine::DrawList frame;
        engine::Graphics::CollectFrame(frame);
        // Points into frame's own commands, so frame must stay unchanged while it is used.
        const engine::DrawCommand* picture = nullptr;
        // The picture is known only by its place, width 1200 and top 200, and the last match wins.
        // If the layout moves, these numbers must move with it, or the assertion below stops the
        // test.
        for (const auto& d : frame.commands())
            if (d.kind == engine::DrawCommand::Kind::Texture || d.kind == engine::DrawCommand::Kind::Rect)
                if (d.dst.w == 1200 && d.dst.y == 200) picture = &d;  // the picture's frame
        ASSERT_NE(picture, nullptr);
        int texts = 0;
        for (const auto& d : frame.commands())
            if (d.kind == engine::DrawCommand::Kind::Text) {
                ++texts;
                EXPECT_FALSE(overlap(d.dst, picture->dst))
                    << "'" << d.text << "' over the picture, " << c.after << " s into "
                    << engine::AdKindName(c.kind);
            }
        // Without a minimum the loop above would also pass on a frame with no text at all.
        EXPECT_GE(texts, 4);
        // Escape closes the ad at each of the three stages, which leaves the screen free for the
        // next case.
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Run(1.0 / 60);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Run(2.0 / 60);
        ASSERT_FALSE(net->IsShowingFullScreen());
    }
}

TEST(HouseAdsScriptTest, BadScriptsAreRefusedWithTheirReason) {
    // In turn: not an object, an unknown load result, an unknown ad kind, a negative latency, an
    // empty list, and text that is not JSON.
    for (const char* bad : {"[]", "{\"reward\": {\"load\": [\"maybe\"]}}", "{\"video\": {}}",
                            "{\"latency\": -1}", "{\"reward\": {\"show\": []}}", "not json"}) {
        engine::Engine eng;
        std::string error;
        EXPECT_FALSE(engine::AddHouseAdNetwork(eng, bad, &error)) << bad;
        // rfind from position 0 finds the prefix only at the very start, so this is a "starts
        // with" test.
        EXPECT_EQ(error.rfind("ad script", 0), 0u) << error;
    }
}

// An empty answer means the id is acceptable, anything else that it is not. The flag asks for an
// application id, written with "~", instead of a unit id, written with "/"; an empty id passes.
TEST(AdIdShapeTest, UnitAndApplicationIds) {
    EXPECT_EQ(engine::CheckAdIdShape("", false), "");
    EXPECT_EQ(engine::CheckAdIdShape("ca-app-pub-1234567890123456/1234567890", false), "");
    EXPECT_EQ(engine::CheckAdIdShape("ca-app-pub-1234567890123456~1234567890", true), "");
    EXPECT_NE(engine::CheckAdIdShape("ca-app-pub-1234567890123456~1234567890", false), "");
    EXPECT_NE(engine::CheckAdIdShape("<script>", false), "");
}

}  // namespace
