// The recorded spine script, replayed in process through the real loop: the vortex releases
// the player, the spikes cost a heart with knock-back, the checkpoint moves the respawn point,
// and the last heart ends the attempt on "GameOverPage" with one life consumed.

#include <algorithm>
#include <string>

#include "engine/InputScript.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

class SpineReplayTest : public GameFixture {};

TEST_F(SpineReplayTest, CheckpointThenDeathOnTheSpikes) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Load(std::string(STARLOCK_TEST_DIR) + "/replays/spine/checkpoint_and_death.txt", &error))
        << error;
    Load("scenes/tests/Spine.json");
    engine::LivesStore* lives = Find<engine::LivesStore>();
    const int livesAtStart = lives->Lives();
    const Vector3 checkpoint = Object("Check_01")->transform()->position();

    int lowestHealth = 3;
    bool sawKnockBack = false, reachedCheckpointAlive = false;
    double now = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        script.Apply(now);
        Frame();
        now += kFrame;
        HealthManager* health = HealthManager::Instance();
        lowestHealth = std::min(lowestHealth, health->GetCurrentHealth());
        if (Player()->knockbackCounter > 0) sawKnockBack = true;
        if (LevelManager::currentPos == checkpoint && health->GetCurrentHealth() > 0)
            reachedCheckpointAlive = true;
    }
    EXPECT_TRUE(sawKnockBack);
    EXPECT_TRUE(reachedCheckpointAlive);
    EXPECT_EQ(lowestHealth, 0);
    EXPECT_EQ(Plays("checkPoint"), 1);
    EXPECT_GE(Plays("dameSfx"), 3);
    EXPECT_EQ(Page(), "GameOverPage");
    EXPECT_EQ(lives->Lives(), livesAtStart - 1);
    EXPECT_FALSE(Level()->isGameRunning);
    EXPECT_LT(Level()->time, 90.0f - 8.0f);
}

}  // namespace
}  // namespace starlock::test
