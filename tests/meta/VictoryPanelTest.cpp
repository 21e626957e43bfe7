// The completed-level page: payout, the three targets and their row order, the star reveal,
// the flying coins, the recorded result and the double reward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayerPrefs.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"
#include "level/HealthManager.hpp"
#include "level/LevelManager.hpp"
#include "meta/GameData.hpp"
#include "meta/MissedTargetHint.hpp"
#include "meta/VictoryPanel.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Checks how the completed-level page turns an attempt's results into stars, row order, payout and
// offers, in a small scene of its own. SetUp builds that scene with the page inactive; Complete
// writes the results into LevelManager and HealthManager and then activates the page, which rates
// and pays at once and starts the timed reveal. The tests step the clock and read the outcome from
// the panel, the objects, the sound counts and the stored progress. The results must be in place
// before the page is shown, and _panel is null until Complete has run.
class VictoryPanelTest : public GameFixture {
protected:
    // Level 2 of the build list, with its victory page built but not shown.
    void SetUp() override {
        GameFixture::SetUp();
        // A value starting with # refers to an id in this same JSON. The page is inactive so that
        // it cannot rate or pay before a test has set the results. Under Rows the children start
        // as heart, time, coin, so any other SiblingOrder later shows that the page moved them.
        LoadAsScene(R"({"name": "Level_2", "objects": [)" + AudioObject() + R"(,
            {"name": "Setup", "components": [{"type": "SetupLevel", "fields": {"starInScenesCount": 9, "timeLevel": 60}}]},
            {"name": "Health", "components": [{"type": "HealthManager"}]},
            {"name": "Vortex", "components": [{"type": "LevelManager"}]},
            {"name": "Player", "tag": "Player", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
                {"type": "PlayerController"}]},
            {"id": "counter", "name": "CoinCounter", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [700, 480]}}]},
            {"id": "page", "name": "Victory", "active": false, "components": [{"type": "RectTransform"},
              {"type": "VictoryPanel", "fields": {
                "buttons": "#buttons", "adButton": "#ad", "gameParent": "#page", "target": "#counter", "time": 0.5,
                "effectTransform": "#from", "stars": ["#s0", "#s1", "#s2"],
                "coinTargetText": "#coinText", "heartTargetText": "#heartText", "timeTargetText": "#timeText",
                "coinTarget": "#coinRow", "heartTarget": "#heartRow", "timeTarget": "#timeRow",
                "coinEffect": "templates/CoinFly.json"}}],
              "children": [
                {"id": "s0", "name": "Star0"}, {"id": "s1", "name": "Star1"}, {"id": "s2", "name": "Star2"},
                {"id": "rows", "name": "Rows", "children": [
                  {"id": "heartRow", "name": "HeartRow", "children": [{"id": "heartText", "name": "HeartText",
                      "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
                  {"id": "timeRow", "name": "TimeRow", "children": [{"id": "timeText", "name": "TimeText",
                      "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
                  {"id": "coinRow", "name": "CoinRow", "children": [{"id": "coinText", "name": "CoinText",
                      "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
                {"id": "from", "name": "From", "components": [{"type": "RectTransform"}]},
                {"name": "Hint", "components": [{"type": "RectTransform"}, {"type": "Text"},
                    {"type": "MissedTargetHint"}]},
                {"id": "buttons", "name": "Buttons"},
                {"id": "ad", "name": "AdButton", "components": [{"type": "RectTransform"}]}]}
        ]})");
        Step(2);
    }
    // Sets the attempt's results and shows the page.
    void Complete(int hearts, float secondsLeft, int collected, int inScene) {
        auto* level = LevelManager::Instance();
        level->isGameRunning = false;
        level->time = secondsLeft;
        level->starCollected = collected;
        // The scene declares 9 stars; setting the total here lets a test use another one, such as
        // 14.
        level->starInScenesCount = inScene;
        HealthManager::Instance()->currentHealth = hearts;
        Step();
        engine::GameObject* page = FindAny("Victory");
        // Stars, row order, texts, payout and the video offer are settled within this call: the
        // tests read them right after Complete, without another step. Results written after this
        // line would come too late.
        page->SetActive(true);
        _panel = page->GetComponent<VictoryPanel>();
    }
    // The order the panel decided on, readable as soon as the page is active, before the objects
    // themselves are compared through SiblingOrder.
    std::vector<std::string> RowOrder() const {
        std::vector<std::string> names;
        for (auto* row : _panel->targetObjs) names.push_back(row->name);
        return names;
    }
    // The order of the row objects in the hierarchy, which is what the layout follows; compared
    // with the same expected list as RowOrder once the reveal is over.
    std::vector<std::string> SiblingOrder() const {
        std::vector<std::string> names;
        for (auto* child : FindAny("Rows")->transform()->children())
            names.push_back(child->gameObject()->name);
        return names;
    }
    // Stars fill from Star0 upwards whichever target was met: with only the time target met the
    // result is true, false, false.
    std::vector<bool> StarsShown() const {
        std::vector<bool> shown;
        for (const char* n : {"Star0", "Star1", "Star2"}) shown.push_back(FindAny(n)->activeSelf());
        return shown;
    }
    std::string TextOf(const char* name) const { return FindAny(name)->GetComponent<engine::Text>()->text; }

    engine::GameObject* _page = nullptr;
    VictoryPanel* _panel = nullptr;
};

// The attempt's results come first, then what the page must make of them. `rows` serves for both
// the panel's list and the hierarchy. The payout needs no field of its own, as it equals
// `collected`.
struct TargetCase {
    const char* what;
    int hearts;
    float secondsLeft;
    int collected, inScene;
    int stars;
    std::vector<std::string> rows;
    std::vector<bool> shown;
    const char* heartText;
    const char* timeText;
    const char* coinText;
};

// The fixture already brings in ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class VictoryTargets : public VictoryPanelTest, public ::testing::WithParamInterface<TargetCase> {};

// Checks in two stages: the rating, list order and texts right after the page is shown, then the
// animated results after 2 s, half a second beyond the 1.5 s the reveal takes.
TEST_P(VictoryTargets, RatesOrdersRevealsAndRecords) {
    const TargetCase& c = GetParam();
    Complete(c.hearts, c.secondsLeft, c.collected, c.inScene);
    EXPECT_EQ(_panel->star, c.stars);
    EXPECT_EQ(RowOrder(), c.rows);
    EXPECT_EQ(TextOf("HeartText"), c.heartText);
    EXPECT_EQ(TextOf("TimeText"), c.timeText);
    EXPECT_EQ(TextOf("CoinText"), c.coinText);

    StepSeconds(2.0);  // the reveal runs three half-second steps
    EXPECT_EQ(SiblingOrder(), c.rows) << "the rows are laid out in list order";
    EXPECT_EQ(StarsShown(), c.shown);
    // One sound for each star earned, so a case without stars must stay silent.
    EXPECT_EQ(Plays("TargetDisplay"), c.stars);
    // Rows of missed targets must end at full size too. The scale is animated, hence the small
    // tolerance.
    for (const char* row : {"HeartRow", "TimeRow", "CoinRow"})
        EXPECT_NEAR(FindAny(row)->transform()->localScale().x, 1.0f, 1e-3f) << row;

    // Level 2 is recorded whatever the stars; the coins are the stars collected.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelUnLock", 0), 2);
    EXPECT_EQ(GameData::GetStarLevel(2), c.stars);
    EXPECT_EQ(GameData::Coin(), c.collected);
    EXPECT_EQ(Plays("Victory"), 1);
}

// In these cases a target is met with 3 hearts, with time above zero, or with all stars collected.
// Met rows come first, in the order coin, time, heart; missed rows follow as heart, time, coin.
// With coins and hearts met but the countdown at -12 s, that gives coin, heart, time. The label
// drops fractions, so 65.5 s reads 01:05, and stops at 00:00 for negative time.
INSTANTIATE_TEST_SUITE_P(
    Targets, VictoryTargets,
    ::testing::Values(TargetCase{"FullMarks",
                                 3,
                                 65.5f,
                                 9,
                                 9,
                                 3,
                                 {"CoinRow", "TimeRow", "HeartRow"},
                                 {true, true, true},
                                 "3/3",
                                 "01:05",
                                 "9/9"},
                      TargetCase{"OnlyTime",
                                 2,
                                 30.0f,
                                 7,
                                 9,
                                 1,
                                 {"TimeRow", "HeartRow", "CoinRow"},
                                 {true, false, false},
                                 "2/3",
                                 "00:30",
                                 "7/9"},
                      TargetCase{"Nothing",
                                 1,
                                 0.0f,
                                 0,
                                 9,
                                 0,
                                 {"HeartRow", "TimeRow", "CoinRow"},
                                 {false, false, false},
                                 "1/3",
                                 "00:00",
                                 "0/9"},
                      // Any time left meets the target, even when the label already reads 00:00.
                      TargetCase{"UnderASecondLeft",
                                 1,
                                 0.4f,
                                 0,
                                 9,
                                 1,
                                 {"TimeRow", "HeartRow", "CoinRow"},
                                 {true, false, false},
                                 "1/3",
                                 "00:00",
                                 "0/9"},
                      TargetCase{"CountdownPastZero",
                                 3,
                                 -12.0f,
                                 9,
                                 9,
                                 2,
                                 {"CoinRow", "HeartRow", "TimeRow"},
                                 {true, true, false},
                                 "3/3",
                                 "00:00",
                                 "9/9"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(VictoryPanelTest, RevealGoesOnWhenATargetRowIsDestroyedMeanwhile) {
    Complete(3, 20, 9, 9);  // rows: coin, time, heart; the heart row grows last, after 1 s
    StepSeconds(0.2);
    // At 0.2 s the heart row's turn is still 0.8 s away, so the reveal reaches a row that no
    // longer exists.
    engine::Destroy(FindAny("HeartRow"));
    StepSeconds(2.0);
    EXPECT_EQ(FindAny("HeartRow"), nullptr);
    // The third star and its sound belong to the rating, not to the row object, so they still
    // come.
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Plays("TargetDisplay"), 3);
    for (const char* row : {"CoinRow", "TimeRow"})
        EXPECT_NEAR(FindAny(row)->transform()->localScale().x, 1.0f, 1e-3f) << row;
}

TEST_F(VictoryPanelTest, MoreThanTenStarsPayInFullWithTenFlyingCoins) {
    GameData::SetCoin(40);
    // 12 of 14 misses the coin target, yet the 12 collected stars are paid: 40 + 12 = 52. Only the
    // number of flying coins is capped at ten.
    Complete(3, 20, 12, 14);
    // With `time` at 0.5 s the first coin leaves at 0.6 s, so 0.45 s is still before any launch.
    StepSeconds(0.45);
    EXPECT_EQ(_panel->flyingCoinsLaunched(), 0) << "the first coin waits `time` and then 0.1 s";
    StepSeconds(3.0);
    EXPECT_EQ(_panel->flyingCoinsLaunched(), 10);
    EXPECT_EQ(GameData::Coin(), 52);
    // Every coin is hidden after its flight; the ten flew on a few copies, reused.
    int copies = 0;
    engine::World::Current()->ForEachObject([&](engine::GameObject* go) {
        // Copies already marked for destruction may still be visited here and must not count as
        // reused ones.
        if (go->name != "CoinFly" || go->IsDestroying()) return;
        ++copies;
        EXPECT_FALSE(go->activeSelf()) << "a landed coin is hidden";
    });
    // Without a lower bound, the hidden check above would pass even if no copy had been found.
    EXPECT_GE(copies, 1);
    EXPECT_LE(copies, 3);
}

TEST_F(VictoryPanelTest, ButtonsComeUpAfterThreeSecondsWithoutARewardedVideo) {
    Complete(3, 20, 2, 9);
    EXPECT_FALSE(FindAny("AdButton")->activeSelf()) << "no video ready: no offer";
    StepSeconds(2.9);
    EXPECT_TRUE(FindAny("Buttons")->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(FindAny("Buttons")->activeSelf());
}

TEST_F(VictoryPanelTest, DoubleRewardPaysTwiceWhenTheVideoIsWatched) {
    API::testRewardResult = true;
    GameData::SetCoin(10);
    // Showing the page pays the 4 stars on top of the 10 coins, giving 14; the watched video pays
    // the same 4 again, giving 18.
    Complete(3, 20, 4, 9);
    EXPECT_TRUE(FindAny("AdButton")->activeSelf());
    // While the offer stands, the ordinary buttons are held back.
    EXPECT_FALSE(FindAny("Buttons")->activeSelf());
    EXPECT_EQ(GameData::Coin(), 14);
    StepSeconds(1.5);
    _panel->RewardAds();
    EXPECT_EQ(GameData::Coin(), 18);
    EXPECT_FALSE(FindAny("AdButton")->activeSelf());
    StepSeconds(1.5);
    // Two payouts of 4 stars launch 4 + 4 coins, below the cap of ten for one payout.
    EXPECT_EQ(_panel->flyingCoinsLaunched(), 8) << "the coins fly twice";
}

TEST_F(VictoryPanelTest, SkippedVideoPaysNothingAndKeepsTheOffer) {
    // False means a video that is offered but not watched to the end, unlike leaving the result
    // unset, which gives no offer.
    API::testRewardResult = false;
    Complete(3, 20, 4, 9);
    _panel->RewardAds();
    // Just the page's own payout for 4 stars; the failed reward adds nothing.
    EXPECT_EQ(GameData::Coin(), 4);
    EXPECT_TRUE(FindAny("AdButton")->activeSelf());
}

// The results page says why a star was missed, the countdown first: a newcomer does not see
// the time target coming.
TEST_F(VictoryPanelTest, TheHintLineSaysWhichTargetWasMissed) {
    struct Case {
        int hearts;
        float secondsLeft;
        int collected;
        std::string hint;
    };
    // The scene's Hint object sets no fields, so it keeps the default texts. Taking the expected
    // words from a default instance lets them be reworded without touching this test.
    const MissedTargetHint defaults;
    // Only one reason is shown, chosen in the order time, hearts, coins. The third case misses all
    // three targets and names the time; the fourth misses hearts and coins and names the hearts.
    const std::vector<Case> cases = {
        {3, 20, 9, ""},
        {3, -1, 9, defaults.timeHint},
        {2, -1, 5, defaults.timeHint},
        {2, 20, 5, defaults.heartHint},
        {3, 20, 5, defaults.coinHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hearts) + " hearts, " + std::to_string(c.secondsLeft) + " s, " +
                     std::to_string(c.collected) + " stars");
        // Each case needs a page that has not been shown yet, so Fresh must come before Complete.
        Fresh();
        Complete(c.hearts, c.secondsLeft, c.collected, 9);
        EXPECT_EQ(TextOf("Hint"), c.hint);
    }
}

}  // namespace
}  // namespace starlock::test
