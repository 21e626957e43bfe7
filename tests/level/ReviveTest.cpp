// A revive reloads the level scene: the stars collected before it still count and their
// pickups stay hidden, the time carries over, health is full again.

#include <filesystem>
#include <string>

#include "engine/Text.hpp"
#include "support/GameFixture.hpp"
#include "support/SceneFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

class ReviveTest : public GameFixture {
protected:
    // Three stars in a row above the floor, no vortex intro. The scene's name is its own file,
    // so the revive reloads this very file.
    std::string SceneText() const {
        const std::string file = (_dir / "Revive.json").string();
        std::string stars;
        for (int i = 0; i < 3; ++i) {
            stars +=
                (i ? ", " : "") + std::string(R"({"name": "Star_)") + std::to_string(i) +
                R"(", "position": [)" + std::to_string(2 + 2 * i) +
                R"(, -3.6], "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.3, "isTrigger": true}},
                     {"type": "CoinPickup", "fields": {"CoinID": )" +
                std::to_string(i) + "}}]}";
        }
        std::string text = LevelText(R"({"timeLevel": 90, "starInScenesCount": 3, "starPos": null})", stars);
        return std::string(R"({"name": ")") + file + text.substr(text.find("\","));
    }
    testsupport::TempDir _dir;
};

TEST_F(ReviveTest, StarsTimeAndStartPointSurviveTheReload) {
    const auto file = _dir / "Revive.json";
    testsupport::WriteFile(file, SceneText());
    Load(file.string());
    RunFor(0.1f);
    ASSERT_FALSE(Player()->vortexIntro);
    const Vector3 start = Player()->transform()->position();

    // Walk into the first two stars.
    for (const char* name : {"Star_0", "Star_1"}) {
        Player()->transform()->SetPosition(Object(name)->transform()->position());
        RunFor(0.1f);
    }
    ASSERT_EQ(Level()->starCollected, 2);
    EXPECT_EQ(LevelManager::activeStar, (std::vector<int>{0, 1}));

    Level()->time = 40;
    EveryHitCounts();
    HealthManager::Instance()->HurtPlayer(1);
    HealthManager::Instance()->HurtPlayer(2);
    RunFor(0.8f);
    EXPECT_EQ(Page(), "GameOverPage");  // no rewarded video: the revive is not offered...
    Level()->RespawnPlayer();           // ...but a paid revive reloads the same way
    Frame();
    RunFor(0.1f);

    LevelManager* level = Level();
    EXPECT_EQ(level->starCollected, 2);
    EXPECT_EQ(level->starCollectText->text, "2/3");
    EXPECT_NEAR(level->time, LevelManager::timeSave - 0.1f, 0.03f);
    EXPECT_NEAR(LevelManager::timeSave, 40.0f, 0.03f);
    EXPECT_FALSE(Object("Star_0"));
    EXPECT_FALSE(Object("Star_1"));
    EXPECT_TRUE(Object("Star_2"));
    EXPECT_EQ(HealthManager::Instance()->GetCurrentHealth(), 3);
    // No checkpoint was reached: the player starts where the first load put it.
    EXPECT_NEAR(Player()->transform()->position().x, start.x, 0.05f);
    EXPECT_EQ(Page(), "GamePage");

    // The third star opens the lock (3 of 3, two needed already met) and counts on.
    Player()->transform()->SetPosition(Object("Star_2")->transform()->position());
    RunFor(0.1f);
    EXPECT_EQ(level->starCollected, 3);
    EXPECT_TRUE(level->unlockGo->activeSelf());
}

TEST_F(ReviveTest, AFreshAttemptForgetsTheRevivedOne) {
    LevelManager::activeStar = {0, 1};
    LevelManager::currentPos = {5, -3, 0};
    LevelManager::ResetAttempt();
    EXPECT_TRUE(LevelManager::activeStar.empty());
    EXPECT_EQ(LevelManager::currentPos, (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace starlock::test
