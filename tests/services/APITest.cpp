/*
 * Checks how the ad facade answers when no ad adapter exists, and what the level analytics events
 * contain. Each test gets its own engine, in-memory preferences and an empty event list, then a
 * scene built from inline JSON whose single object holds the facade. Callbacks append their
 * results to vectors that are compared without running a frame, so the checks also prove that each
 * answer came during the call and came once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/AnalyticsSink.hpp"
#include "engine/Engine.hpp"
#include "engine/Json.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneLoader.hpp"
#include "services/API.hpp"
#include "services/AnalyticsService.hpp"
#include "services/RegisterServices.hpp"

namespace starlock::test {
namespace {

using engine::Log;

class APITest : public ::testing::Test {
protected:
    // The switch, the banner flag, the log and the event list are static and outlive a test, so
    // they are reset here. The banner flag starts true so that HideBanner has something to change.
    void SetUp() override {
        Log::Clear();
        engine::PlayerPrefs::OpenInMemory();
        engine::AnalyticsSink::Clear();
        engine::AnalyticsSink::SetFile({});
        API::testRewardResult.reset();
        API::IsBannerShowing = true;
        _engine = std::make_unique<engine::Engine>(engine::EngineConfig{});
        // The scene names its component by a type string, so the types are registered before it is
        // built.
        RegisterServices(engine::Registry::Instance());
        auto result = engine::SceneLoader::BuildScene(engine::Json::parse(R"({"name": "inline", "objects": [
                {"name": "API", "components": [{"type": "API", "fields": {"IsEnableDebug": false}}]}]})"),
                                                      "inline");
        ASSERT_TRUE(result.ok()) << result.ErrorText();
    }
    // A switch left set would give the next test a made-up reward result.
    void TearDown() override { API::testRewardResult.reset(); }
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(APITest, WithoutAnAdAdapterEveryAdRequestFailsAtOnce) {
    API* api = API::Instance();
    ASSERT_NE(api, nullptr);
    EXPECT_TRUE(Log::Texts(engine::LogLevel::Error).empty());  // found in the scene
    EXPECT_FALSE(api->IsRewardLoaded());

    std::vector<bool> rewards, closes;
    api->ShowReward([&](bool ok) { rewards.push_back(ok); });
    api->ShowFull([&](bool ok) { closes.push_back(ok); });
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_EQ(api->showGiftCount, 0);
    api->ShowReward(nullptr);  // no callback: nothing to call
    api->HideBanner();
    EXPECT_FALSE(API::IsBannerShowing);
}

TEST_F(APITest, TestSwitchDrivesTheRewardResult) {
    API* api = API::Instance();
    // An unset switch leaves the real path, which has no ad. False still reports a loaded video,
    // but one that pays nothing.
    struct Case {
        std::optional<bool> switchValue;
        bool loaded;
        bool reward;
    };
    const Case cases[] = {{std::nullopt, false, false}, {true, true, true}, {false, true, false}};
    for (const auto& c : cases) {
        API::testRewardResult = c.switchValue;
        EXPECT_EQ(api->IsRewardLoaded(), c.loaded);
        std::vector<bool> got;
        api->ShowReward([&](bool ok) { got.push_back(ok); });
        EXPECT_EQ(got, std::vector<bool>{c.reward});
    }
    // Only the case that paid raises the count; the two false results leave it alone.
    EXPECT_EQ(api->showGiftCount, 1);
}

TEST_F(APITest, LevelEventsCarryTheLevelName) {
    AnalyticsService::LogLevelEvent("LevelStart", "Level_1");
    AnalyticsService::LogLevelEvent("LevelCompleted", "Level_7");
    const auto& events = engine::AnalyticsSink::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "LevelStart");
    EXPECT_EQ(events[0].params, (engine::AnalyticsEvent::Params{{"Level_name", "Level_1"}}));
    EXPECT_EQ(events[1].name, "LevelCompleted");
    EXPECT_EQ(events[1].params.at("Level_name"), "Level_7");
    EXPECT_TRUE(engine::AnalyticsSink::File().empty());  // in-memory preferences: nothing on disk
}

}  // namespace
}  // namespace starlock::test
