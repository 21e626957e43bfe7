// Revive prices at their boundaries, the revive countdown, the timed gift, the double reward and
// the full-lives toast, run through the real loop.

#include <string>
#include <vector>

#include "engine/AdNetwork.hpp"
#include "engine/Button.hpp"
#include "engine/WallClock.hpp"
#include "meta/DoubleReward.hpp"
#include "meta/GameData.hpp"
#include "meta/OurLivesManager.hpp"
#include "meta/RewinPanel.hpp"
#include "meta/TimeReward.hpp"
#include "meta/TimeRewardUI.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

using engine::Log;

// Checks the revive, gift and double-reward code by its visible results: coin and life totals, the
// current page, button labels and toast lines in the log. The revive tests play a small level to
// the player's death through DieInALevel(); the others build a scene from JSON around the
// component under test and call its handlers directly. Coins, the ad result override and the wall
// clock are static state, so rounds within one test are separated by Fresh(), after which panels
// have to be looked up again.
class RewardsTest : public GameFixture {
protected:
    void TearDown() override {
        // Drops the time pinned by the timed gift test so that it cannot carry over into a later
        // one. TearDown also runs when an ASSERT ended the test early.
        engine::WallClock::Set(std::nullopt);
        GameFixture::TearDown();
    }
    /// A level whose player dies at once; the revive offer comes when a video is ready.
    void DieInALevel(bool videoReady) {
        // A failed ASSERT leaves only this helper, not the calling test, so callers assert Page()
        // before they touch the panel.
        if (videoReady) {
            std::string error;
            ASSERT_TRUE(engine::AddHouseAdNetwork(
                *_engine, R"({"reward": {"load": ["filled"], "latency": 0.1}})", &error));
        }
        LoadAsScene(LevelText(R"({"timeLevel": 90, "starInScenesCount": 0, "starPos": null})"));
        // Longer than the ad network's latency of 0.1, so the video can be loaded before the
        // player dies.
        RunFor(0.5f);
        EveryHitCounts();
        // The hits come back to back with no frame between them.
        for (int i = 0; i < 3; ++i) HealthManager::Instance()->HurtPlayer(1);
        RunFor(0.8f);
    }
    RewinPanel* Panel() const { return Find<RewinPanel>(); }
    static std::string Label(engine::Button* b) {
        return b->GetComponentInChildren<engine::Text>(true)->text;
    }
};

TEST_F(RewardsTest, RevivePriceBoundaries) {
    struct Case {
        int coins;
        bool canPay;
        std::string label;
    };
    // One coin below the price of 20, exactly the price, and one above; only the first case
    // changes the label.
    for (const Case& c : {Case{19, false, "OUT OF COIN (20)"}, Case{20, true, "20"}, Case{21, true, "20"}}) {
        SCOPED_TRACE(c.coins);
        // Analytics events must not carry over: the case with 21 coins also expects exactly one
        // RewinCoin.
        Fresh();
        GameData::SetCoin(c.coins);
        DieInALevel(true);
        ASSERT_EQ(Page(), "RewinPage");
        RewinPanel* panel = Panel();
        EXPECT_EQ(panel->coinBtn->interactable, c.canPay);
        EXPECT_EQ(Label(panel->coinBtn.Get()), c.label);
        EXPECT_TRUE(panel->adBtn->interactable);
        EXPECT_EQ(Label(panel->adBtn.Get()), "REVIVE");
        // The direct call bypasses the button's interactable flag, so the handler has to refuse 19
        // coins by itself.
        panel->OnPressRewin();  // pressed anyway
        if (!c.canPay) {
            EXPECT_EQ(Log::Count("Toast: Out Of Coin"), 1);
            EXPECT_TRUE(panel->isCountDown);  // the countdown goes on
            EXPECT_EQ(GameData::Coin(), 19);
            continue;
        }
        EXPECT_EQ(GameData::Coin(), c.coins - 20);
        int rewinCoin = 0;
        for (const auto& e : engine::AnalyticsSink::Events()) rewinCoin += e.name == "RewinCoin";
        EXPECT_EQ(rewinCoin, 1);
        // The revive reloads the scene, so panel is not used from here on.
        Frame();
        RunFor(0.2f);
        EXPECT_EQ(Page(), "GamePage");  // revived by the reload
    }
}

TEST_F(RewardsTest, CountdownEndsInGameOverOnceAndNoVideoReadsNotAvailable) {
    DieInALevel(true);
    ASSERT_EQ(Page(), "RewinPage");
    engine::LivesStore* lives = Find<engine::LivesStore>();
    // Read while the offer is still open: the life is taken when the countdown ends, not at the
    // death.
    const int before = lives->Lives();
    RunFor(Panel()->timeCountDown + 0.2f);
    EXPECT_EQ(Page(), "GameOverPage");
    EXPECT_EQ(lives->Lives(), before - 1);
    Panel()->SkipButton();  // a late tap takes no second life
    RunFor(0.5f);
    EXPECT_EQ(lives->Lives(), before - 1);

    Fresh();
    API::testRewardResult = false;  // a video "ready" that is never earned
    DieInALevel(false);
    ASSERT_EQ(Page(), "RewinPage");
    Panel()->OnPressWatchAds();
    EXPECT_TRUE(Panel()->isCountDown);  // not earned: the countdown runs on from where it was
    // With the override gone and no ad network added, no video is ready; OnEnable() is called by
    // hand to make the open panel look again.
    API::testRewardResult.reset();
    Panel()->OnEnable();
    EXPECT_FALSE(Panel()->adBtn->interactable);
    EXPECT_EQ(Label(Panel()->adBtn.Get()), "NOT AVAILABLE");
}

TEST_F(RewardsTest, TimedGiftCountsDownThenPaysSixtyForAVideo) {
    engine::WallClock::Set(1'800'000'000.0);
    API::testRewardResult = true;
    Build(R"({"name": "menu", "objects": [
        {"name": "Gift", "components": [{"type": "TimeReward"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
          {"id": "btn", "name": "GiftButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
             {"type": "Button"}, {"type": "TimeRewardUI", "fields": {"watchAdsBtn": "#btn", "timeCountDownText": "#label"}}],
           "children": [{"id": "label", "name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})");
    Frame();
    TimeRewardUI* ui = Find<TimeRewardUI>();
    EXPECT_EQ(ui->timeCountDownText->text, "15:00");
    EXPECT_FALSE(ui->watchAdsBtn->interactable);
    // 15:00 is 900 s; less 61 s leaves 839 s, shown as 13:59.
    engine::WallClock::Advance(61);
    Frame();
    EXPECT_EQ(ui->timeCountDownText->text, "13:59");
    ui->OnPressWatchAds();  // not due: nothing
    EXPECT_EQ(GameData::Coin(), 0);
    // 14 * 60 - 1 is the remaining 839 s, so the gift falls due exactly at 900 s, with no margin.
    engine::WallClock::Advance(14 * 60 - 1);
    Frame();
    EXPECT_EQ(ui->timeCountDownText->text, "+60 Gold");
    EXPECT_TRUE(ui->watchAdsBtn->interactable);
    ui->OnPressWatchAds();
    EXPECT_EQ(GameData::Coin(), 60);
    EXPECT_EQ(Log::Count("Toast: You Got 60 Gold"), 1);
    Frame();
    EXPECT_EQ(ui->timeCountDownText->text, "15:00");  // the next wait started
}

TEST_F(RewardsTest, DoubleRewardPaysTheLevelCoinsOnce) {
    API::testRewardResult = true;
    Build(R"({"name": "win", "objects": [{"name": "Double", "components": [{"type": "DoubleReward"}]}]})");
    NumberOfCoins::score = 7;
    GameData::SetCoin(7);
    DoubleReward* d = Find<DoubleReward>();
    d->DoubleAds();
    // The second call must add nothing: 7 + 7 = 14, where paying twice would give 21.
    d->DoubleAds();
    EXPECT_EQ(GameData::Coin(), 14);
    API::testRewardResult = false;
    Fresh();
    Build(R"({"name": "win", "objects": [{"name": "Double", "components": [{"type": "DoubleReward"}]}]})");
    API::testRewardResult = false;
    NumberOfCoins::score = 7;
    Find<DoubleReward>()->DoubleAds();  // not watched to the end: nothing
    EXPECT_EQ(GameData::Coin(), 0);
}

TEST_F(RewardsTest, FullLivesAnnouncementIsAToast) {
    Build(R"({"name": "menu", "objects": [{"name": "Lives", "components": [{"type": "OurLivesManager"}]}]})");
    Frame();
    // The callback is called directly below, so it must have been set by now.
    ASSERT_TRUE(engine::LivesStore::onAllLivesRecovered);
    engine::LivesStore::onAllLivesRecovered("All lives have been recovered!");
    EXPECT_EQ(Log::Count("Toast: All lives have been recovered!"), 1);
}

}  // namespace
}  // namespace starlock::test
