// The vortex intro of the spine test level, phase by phase, and the revive that carries the
// attempt across the scene reload.

#include <string>
#include <vector>

#include "engine/Rigidbody2D.hpp"
#include "engine/Text.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {

using namespace engine;
namespace {

// Each test starts with the spine scene freshly loaded, so the times given to RunUntil count from
// the start of the intro. They are absolute points on that clock, while RunFor adds a duration to
// wherever the test has got to.
class VortexTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Spine.json");
    }
    // The vortex is the object that carries the LevelManager, so the manager's own transform gives
    // its scale and spin.
    Transform* Vortex() const { return Level()->transform(); }
    engine::RigidbodyConstraints2D Constraints() const { return Player()->rigidBody->constraints; }
};

// Just before and just after each turn of the intro: 0.3 s grows, 1.3 s closes and releases
// the player, 1.8 s shrinks, 2.3 s vanishes, 3.3 s stops.
TEST_F(VortexTest, PhasesOfTheIntro) {
    LevelManager* level = Level();
    ASSERT_TRUE(Player()->vortexIntro);
    ASSERT_TRUE(level->openTheVortex);
    const Vector3 vortexAt = Vortex()->position();
    const Vector3 one{1, 1, 1}, zero{0, 0, 0};

    RunUntil(0.25);
    EXPECT_EQ(level->targetScale, zero);
    EXPECT_TRUE(level->openTheVortex);
    EXPECT_EQ(Constraints(), engine::RigidbodyConstraints2D::FreezePositionY);
    const Vector3 held = Player()->transform()->position();
    // The player is held at the vortex position times 1.4 on both axes, scaled from the world
    // origin and not offset from the vortex: a vortex at x = -5 would hold it at x = -7.
    EXPECT_NEAR(held.x, vortexAt.x * 1.4f, 1e-4f);
    EXPECT_NEAR(held.y, vortexAt.y * 1.4f, 1e-4f);
    EXPECT_LT(Player()->transform()->localScale().x, 0.5f);  // the character shrinks at first

    RunUntil(0.35);
    EXPECT_EQ(level->targetScale, one);

    RunUntil(1.25);
    EXPECT_TRUE(level->openTheVortex);
    EXPECT_FALSE(level->closeTheVortex);
    EXPECT_GT(Vortex()->localScale().x, 0.5f);

    // The samples at 1.25 and 1.40 sit on either side of the 1.3 s turn. The two flags swap
    // together, and the Y freeze that held the player is gone.
    RunUntil(1.40);
    EXPECT_FALSE(level->openTheVortex);
    EXPECT_TRUE(level->closeTheVortex);
    EXPECT_EQ(Constraints(), engine::RigidbodyConstraints2D::FreezeRotation);  // scene's own, rotation frozen

    RunUntil(1.75);
    EXPECT_EQ(level->targetScale, one);
    RunUntil(1.85);
    EXPECT_EQ(level->targetScale, zero);

    RunUntil(2.25);
    // The target scale turned to zero at 1.8 s, yet the vortex still has size here: the scale
    // trails its target and reaches zero only around 2.3 s.
    EXPECT_GT(Vortex()->localScale().x, 0.0f);
    RunUntil(2.35);
    EXPECT_EQ(Vortex()->localScale(), zero);

    RunUntil(3.25);
    EXPECT_TRUE(level->closeTheVortex);
    // The vortex has had no size since about 2.3 s, so its angle is the only sign that the closing
    // phase is still running.
    const float spin = Vortex()->eulerAngles().z;
    RunUntil(3.40);
    EXPECT_FALSE(level->closeTheVortex);
    EXPECT_EQ(Vortex()->localScale(), zero);
    const float stopped = Vortex()->eulerAngles().z;
    EXPECT_NE(stopped, spin);  // it still turned until 3.3 s
    RunFor(0.5f);
    EXPECT_EQ(Vortex()->eulerAngles().z, stopped);
    EXPECT_EQ(Player()->transform()->localScale(), one);
    // No coroutine may be left on the manager, or a leftover step could change the vortex or the
    // player during play.
    EXPECT_EQ(level->RunningCoroutineCount(), 0);
}

// Release at 1.3 s leaves 1.7 s for the fall before the ground check. Moving more than 1 unit in
// the next 0.5 s takes an average speed above 2 units per second.
TEST_F(VortexTest, TheReleasedPlayerFallsToTheGroundAndCanRun) {
    RunUntil(3.0);
    PlayerController* player = Player();
    EXPECT_TRUE(player->isGrounded);
    const float x0 = player->transform()->position().x;
    engine::Input::SetKey(engine::KeyCode::RightArrow, true);
    RunFor(0.5f);
    engine::Input::SetKey(engine::KeyCode::RightArrow, false);
    EXPECT_GT(player->transform()->position().x, x0 + 1.0f);
}

TEST_F(VortexTest, ReviveCarriesTimeAndCheckpointAndSkipsTheIntro) {
    RunUntil(3.5);
    ASSERT_NE(Object("Check_01"), nullptr);
    const Vector3 checkpoint =
        Object("Check_01")->transform()->position();  // the object goes with the reload
    Player()->transform()->SetPosition(checkpoint);
    RunFor(0.1f);
    EXPECT_EQ(LevelManager::currentPos, checkpoint);

    // The rewarded video is made to succeed before the player dies. The death then has to lead to
    // "RewinPage", the page that offers the revive.
    API::testRewardResult = true;
    Level()->time = 40;
    HealthManager::Instance()->HurtPlayer(3);
    RunFor(0.8f);
    ASSERT_EQ(Page(), "RewinPage");
    const float saved = LevelManager::timeSave;
    // The clock must stop at the death: had it run on through the 0.8 s wait, about 39.2 would be
    // saved in place of 40.
    EXPECT_NEAR(saved, 40.0f, 0.05f);

    Level()->RespawnPlayer();
    Frame();  // the reload happens at the end of this frame
    EXPECT_FALSE(LevelManager::checkRespawn);
    // The reload replaces the scene's objects, so the manager is looked up again. The time and the
    // checkpoint get across in static fields of LevelManager.
    LevelManager* level = Level();
    EXPECT_FLOAT_EQ(level->time, saved);
    EXPECT_EQ(Player()->transform()->position(), checkpoint);
    RunFor(0.1f);
    EXPECT_EQ(Page(), "GamePage");
    EXPECT_EQ(HealthManager::Instance()->GetCurrentHealth(), 3);
    // These three checks together show that the intro was skipped: the vortex is neither opening
    // nor visible, and the player has full size at once.
    EXPECT_FALSE(level->openTheVortex);
    EXPECT_EQ(level->transform()->localScale(), (Vector3{0, 0, 0}));
    EXPECT_EQ(Player()->transform()->localScale(), (Vector3{1, 1, 1}));
    RunFor(1.5f);
    EXPECT_NEAR(Player()->transform()->position().x, LevelManager::currentPos.x, 0.1f);
    EXPECT_TRUE(Player()->isGrounded);
    // The two runs of 0.1 s and 1.5 s plus one frame come off the saved time, so 40 ends near
    // 38.38. The tolerance is about three frames.
    EXPECT_NEAR(level->time, saved - 1.6f - kFrame, 0.05f);
}

}  // namespace
}  // namespace starlock::test
