// Star pickups, the score and coin labels, the double-coin offer, the flying coin and the
// content pool it goes back to.

#include <gtest/gtest.h>

#include <string>

#include "engine/Rigidbody2D.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"
#include "framework/EventDispatcher.hpp"
#include "hazards/ContentMgr.hpp"
#include "level/LevelManager.hpp"
#include "meta/AddCoin.hpp"
#include "meta/CoinEffect.hpp"
#include "meta/GameData.hpp"
#include "meta/NumberOfCoins.hpp"
#include "meta/ScoreManager.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class StarPickupTest : public GameFixture {
protected:
    // Three stars on a line at x = 2, 3, 4 with ids 4, 7, 9, a score label, and two floating
    // bodies: the player and a box.
    void SetUp() override {
        GameFixture::SetUp();
        // Both bodies have no gravity, so they stay where a test puts them. StarC lies at height
        // 3, level with the box, and the audio object is there so that pickup sounds can be
        // counted.
        Build(R"({"objects": [)" + AudioObject() + R"(,
            {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "ScoreManager"}]},
            {"name": "Player", "tag": "Player", "position": [0, 0], "components": [
                {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D", "fields": {"radius": 0.3}},
                {"type": "PlayerController"}]},
            {"name": "Box", "tag": "Box", "layer": 12, "position": [0, 3], "components": [
                {"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.6]}}]},
            {"template": "templates/Star.json", "name": "StarA", "position": [2, 0], "overrides": {"CoinPickup": {"CoinID": 4}}},
            {"template": "templates/Star.json", "name": "StarB", "position": [3, 0], "overrides": {"CoinPickup": {"CoinID": 7}}},
            {"template": "templates/Star.json", "name": "StarC", "position": [4, 3], "overrides": {"CoinPickup": {"CoinID": 9}}}
        ]})");
        // The objects start up before the listener is registered, so the count covers only what a
        // test causes itself.
        Step(2);
        // The listener holds the fixture's address, so the event may only be posted while this
        // test object lives.
        EventDispatcher::RegisterListener(EventID::CollectStar,
                                          EventCallback([this](engine::Component* sender, const std::any&) {
                                              ++_posts;
                                              _lastSender = sender;
                                          }));
    }
    // The body is put down at the spot instead of travelling there, so it touches nothing on the
    // way. The three frames let physics notice the overlap and the pickup finish.
    void Move(const char* who, float x, float y) {
        Find(who)->transform()->SetPosition({x, y, 0});
        Step(3);
    }
    int _posts = 0;
    // Good for a null check only: the star it belongs to may already be destroyed when a test
    // looks at it.
    engine::Component* _lastSender = nullptr;
};

TEST_F(StarPickupTest, PlayerTakesEachStarOnceAndScoresFiftyEach) {
    Move("Player", 2, 0);
    EXPECT_EQ(Find("StarA"), nullptr) << "the star is gone";
    EXPECT_EQ(_posts, 1);
    EXPECT_NE(_lastSender, nullptr) << "posted by the pickup itself";
    Move("Player", 3, 0);
    Move("Player", 4, 3);
    // Three stars at 50 each make 150; the label must show the same number as the static score.
    EXPECT_EQ(ScoreManager::score, 150);
    EXPECT_EQ(Find("Score")->GetComponent<engine::Text>()->text, "150");
    EXPECT_EQ(_posts, 3);
    // The list holds the CoinID of each star, not its position or name, in the order of the three
    // moves above.
    EXPECT_EQ(LevelManager::activeStar, (std::vector<int>{4, 7, 9}))
        << "remembered for a revive, in pickup order";
    EXPECT_EQ(Plays("star"), 3);
    EXPECT_NE(Find("StarSparkle"), nullptr) << "sparkles where the star was";

    // Walking back over the spots takes nothing more.
    Move("Player", 2, 0);
    // The box test and this one cover the two ways to count wrongly: the wrong visitor, and the
    // right one coming twice.
    EXPECT_EQ(_posts, 3);
    EXPECT_EQ(ScoreManager::score, 150);
}

TEST_F(StarPickupTest, BoxPassesThroughAStarWithoutTakingIt) {
    // The box first rests on the star and then leaves it, so neither its entry nor its exit may
    // trigger a pickup.
    Move("Box", 4, 3);
    Move("Box", 6, 3);
    EXPECT_NE(Find("StarC"), nullptr);
    EXPECT_EQ(_posts, 0);
    EXPECT_EQ(ScoreManager::score, 0);
    EXPECT_TRUE(LevelManager::activeStar.empty());
}

TEST_F(GameFixture, ScoreLabelClearsTheScoreWhenItStartsAndShowsNegativesAsZero) {
    // Both counts are set before the labels exist, which shows that one label clears its count at
    // the start and the other keeps it.
    ScoreManager::score = 40;
    NumberOfCoins::score = 12;
    Build(R"({"objects": [
        {"name": "Score", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "ScoreManager"}]},
        {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "NumberOfCoins"}]}]})");
    Step();
    EXPECT_EQ(ScoreManager::score, 0) << "a level's score starts from 0";
    EXPECT_EQ(Find("Coins")->GetComponent<engine::Text>()->text, "12") << "the coin count is kept";
    // The score would be -30 and the coins 12 - 20 = -8. After the next frame the static counts
    // themselves must read 0, not just the texts.
    ScoreManager::AddPoints(-30);
    NumberOfCoins::AddPoints(-20);
    Step();
    EXPECT_EQ(ScoreManager::score, 0);
    EXPECT_EQ(NumberOfCoins::score, 0);
    EXPECT_EQ(Find("Score")->GetComponent<engine::Text>()->text, "0");
    EXPECT_EQ(Find("Coins")->GetComponent<engine::Text>()->text, "0");
}

// The parameter says whether the reward video was watched to its end.
class AddCoinTest : public GameFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(AddCoinTest, WatchedVideoPaysTheCountOnceMoreAndHidesTheOffer) {
    const bool watched = GetParam();
    NumberOfCoins::score = 25;
    GameData::SetCoin(100);
    Build(R"({"objects": [
        {"id": "btn", "name": "Offer", "components": [{"type": "RectTransform"}]},
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "AddCoin", "fields": {"btn": "#btn"}}]}]})");
    Step();
    auto* offer = Find("Label")->GetComponent<AddCoin>();
    EXPECT_EQ(Find("Label")->GetComponent<engine::Text>()->text, "25");
    // The facade gives this as the video's result, so it has to be set before the offer is taken.
    API::testRewardResult = watched;
    offer->DoubleCoin();
    offer->DoubleCoin();  // a second answer never pays twice
    // The 25 coins of the level are added to the balance once, 100 + 25 = 125; another payment
    // from the second call would exceed that. The label shows the doubled 50.
    EXPECT_EQ(GameData::Coin(), watched ? 125 : 100);
    EXPECT_EQ(Find("Label")->GetComponent<engine::Text>()->text, watched ? "50" : "25");
    // A skipped video leaves the offer on screen.
    EXPECT_EQ(FindAny("Offer")->activeSelf(), !watched);
}

// The lambda turns the parameter into the last part of the test name, so a failure reads Watched
// or Skipped instead of an index.
INSTANTIATE_TEST_SUITE_P(VideoResult, AddCoinTest, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? std::string("Watched") : std::string("Skipped");
});

// As a plain TEST_F this runs once, outside the instantiated suite, and must not call GetParam.
// Neither a reward result nor the btn field is set here.
TEST_F(AddCoinTest, NoAdAdapterPaysNothing) {
    NumberOfCoins::score = 25;
    GameData::SetCoin(100);
    Build(
        R"({"objects": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "AddCoin"}]}]})");
    Step();
    Find("Label")->GetComponent<AddCoin>()->DoubleCoin();
    EXPECT_EQ(GameData::Coin(), 100);
}

class FlyingCoinTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The counter stands at depth 5 while the coins start at depth 0, so a flight that copied
        // the whole target position would show in z.
        Build(R"({"objects": [)" + AudioObject() + R"(,
            {"name": "Pool", "components": [{"type": "ContentMgr", "fields": {"contents": [
                {"itemType": "Coin", "go": "templates/CoinFlyWorld.json"}]}}]},
            {"name": "Counter", "tag": "CoinTarget", "position": [3, 2, 5]}]})");
        // The pool needs a frame to start before a test asks for its instance.
        Step();
    }
};

TEST_F(FlyingCoinTest, FliesToTheCounterAndGoesBackToThePoolWhereverTheCounterIs) {
    ContentMgr* pool = ContentMgr::Instance();
    engine::GameObject* coin = pool->GetItem("Coin", {-2, -1, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(pool->zObj.Get(), coin);
    EXPECT_EQ(Plays("star"), 1);
    // The checks at 0.2 s and 0.6 s lie on either side of the 0.5 s flight.
    StepSeconds(0.2);
    EXPECT_TRUE(coin->activeSelf()) << "still in the air";
    StepSeconds(0.4);
    EXPECT_FALSE(coin->activeSelf()) << "given back after its 0.5 s flight";
    EXPECT_NEAR(coin->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(coin->transform()->position().y, 2.0f, 1e-4f);
    // The coin takes only x and y from the counter and keeps its own depth.
    EXPECT_NEAR(coin->transform()->position().z, 0.0f, 1e-4f);
    EXPECT_EQ(pool->FreeCount("Coin"), 1);

    // Handed out again, the same copy flies again from where it is placed.
    engine::GameObject* again = pool->GetItem("Coin", {0, -3, 0});
    // The same pointer comes back and the free count drops from 1 to 0, so the pool reuses the
    // copy instead of making another.
    EXPECT_EQ(again, coin);
    EXPECT_EQ(pool->FreeCount("Coin"), 0);
    Step();
    // One frame into the flight from -3 the coin must still be low; a leftover from the first
    // flight would put it at the counter's height of 2.
    EXPECT_LT(coin->transform()->position().y, 0.0f);
    StepSeconds(0.6);
    EXPECT_FALSE(coin->activeSelf());
}

TEST_F(FlyingCoinTest, PoolHandsOutNothingForAnUnknownKeyAndTakesACopyBackOnce) {
    ContentMgr* pool = ContentMgr::Instance();
    EXPECT_EQ(pool->GetItem("Arrow"), nullptr);
    engine::GameObject* coin = pool->GetItem("Coin", {0, 0, 0});
    pool->Despaw(coin, 0);
    // If the second return were counted too, the pool could hand the same copy to two users at
    // once.
    pool->Despaw(coin, 0);
    EXPECT_EQ(pool->FreeCount("Coin"), 1);
    engine::GameObject* later = pool->GetItem("Coin", {0, 0, 0});
    EXPECT_EQ(later, coin);
    pool->Despaw(later, 1.0f);
    // A tenth of a second is shorter than both the one-second delay and the coin's own flight, so
    // nothing may have put it away yet.
    StepSeconds(0.1);
    EXPECT_TRUE(later->activeSelf()) << "a delayed give-back waits its game time";
}

}  // namespace
}  // namespace starlock::test
