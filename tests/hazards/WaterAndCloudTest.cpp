// Water drains the player step by step and splashes for what falls in; clouds give way under
// the player, form again, and never show a resting cloud that cannot be stood on.

#include <string>

#include "engine/Animator.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "hazards/Cloud.hpp"
#include "hazards/HazardScene.hpp"
#include "hazards/Water.hpp"

namespace starlock::test {

using namespace engine;
namespace {

class WaterTest : public HazardFixture {
protected:
    // A pool on the floor: its origin at y = -4.4, the zone `height` units tall above it and 4
    // wide, centred on x = `x`.
    static std::string Pool(float x, float timeToWait, int damage = 1, float height = 3) {
        const std::string h = std::to_string(height), half = std::to_string(height / 2);
        return R"({"name": "Water", "position": [)" + std::to_string(x) + R"(, -4.4], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [4, )" +
               h + R"(], "offset": [0, )" + half +
               R"(], "isTrigger": true}},
            {"type": "WaterSurface", "fields": {"width": 4, "depth": 0.5}},
            {"type": "Water", "fields": {"TimeToWait": )" +
               std::to_string(timeToWait) + R"(, "damageToGive": )" + std::to_string(damage) + "}}]}";
    }
    void MovePlayer(float x, float y) {
        Player()->transform()->SetPosition({x, y, 0});
        Player()->rigidBody->SetVelocity({0, 0});
    }
};

TEST_F(WaterTest, EveryPhysicsStepInTheWaterTakesItsHeartTimeToWaitLater) {
    BuildLevel(Pool(6, 2), 1000);
    RunFor(1.2f);
    ASSERT_EQ(Hearts(), 1000);
    // In for three physics steps, then out: three hearts, two seconds later.
    MovePlayer(6, -3.77f);
    for (int i = 0; i < 3; ++i) _engine->Frame(Time::fixedDeltaTime);
    MovePlayer(0, -3.77f);
    _engine->Frame(Time::fixedDeltaTime);
    StepSeconds(1.9);
    EXPECT_EQ(Hearts(), 1000) << "nothing before TimeToWait";
    StepSeconds(0.2);
    EXPECT_EQ(Hearts(), 997);
    EXPECT_EQ(Plays("water"), 1) << "the player's fall into the water splashes once";

    // A second in the water: one heart per physics step (50 at 0.02 s a step).
    MovePlayer(6, -3.77f);
    StepSeconds(1.0);
    MovePlayer(0, -3.77f);
    StepSeconds(2.5);
    EXPECT_NEAR(Hearts(), 997 - 50, 2);
}

TEST_F(WaterTest, SplashesOnlyAfterTheFirstSecondAndNeverFarAboveTheWater) {
    BuildLevel(Pool(6, 0.1f) + R"(,
        {"name": "Early", "tag": "Box", "position": [5, -3], "components": [
            {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]})");
    RunFor(1.5f);
    EXPECT_EQ(Plays("water"), 0) << "what starts in the water makes no splash";
    Build(R"({"objects": [{"name": "Crate", "tag": "Box", "position": [7, -1], "components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]}]})");
    RunFor(1.0f);
    EXPECT_EQ(Plays("water"), 1);
    EXPECT_EQ(Hearts(), 3) << "boxes do not drown";

    // Inside a zone stretched far up, but more than 10 units above the water's origin: safe.
    Build(R"({"objects": [)" + Pool(30, 0.1f, 1, 30) + "]}");
    Player()->rigidBody->gravityScale = 0;
    MovePlayer(30, 7);
    RunFor(1.0f);
    int deep = 0;
    for (Water* w : FindObjectsOfType<Water>())
        if (w->transform()->position().x > 20) deep += w->distance > 10.0f;
    EXPECT_EQ(deep, 1);
    EXPECT_EQ(Hearts(), 3);
}

TEST_F(WaterTest, DrowningStepsDueAfterDeathTakeNothingAndALatePlayerIsFound) {
    // The water is made before the player: it finds the player when the player first comes in.
    GameData::SetHeathPlayer(3);
    Build(R"({"objects": [)" + HazardAudio() + ", " + Pool(6, 0.5f) + "]}");
    EXPECT_FALSE(Find<Water>()->player);
    Build(LevelText(R"({"timeLevel": 600})"));
    RunFor(1.2f);
    MovePlayer(6, -3.77f);
    StepSeconds(0.3);
    MovePlayer(0, -3.77f);
    ASSERT_TRUE(Find<Water>()->player);
    StepSeconds(0.5);
    EXPECT_TRUE(HealthManager::Instance()->isDead);
    const int atDeath = Hearts();
    StepSeconds(1.0);
    EXPECT_EQ(Hearts(), atDeath) << "queued drowning steps stop at death";
    EXPECT_GE(atDeath, -3) << "only the steps due in the frame of death count";
}

class CloudTest : public HazardFixture {
protected:
    void BuildCloud() {
        BuildLevel(R"({"template": "templates/Cloud.json", "name": "Cloud", "position": [0, -1]})");
        RunFor(0.1f);
    }
    Cloud* TheCloud() const { return Find<Cloud>(); }
    bool Passable() const { return TheCloud()->GetComponent<Collider2D>()->isTrigger; }
    bool Flag(const char* name) const { return TheCloud()->GetComponent<Animator>()->GetBool(name); }
    void Land() {
        Player()->transform()->SetPosition({0, -0.3f, 0});
        Player()->rigidBody->SetVelocity({0, 0});
    }
};

TEST_F(CloudTest, GivesWayAfterSixTenthsFormsAgainAndRests) {
    BuildCloud();
    Land();
    // The first frame the player rests on the cloud starts the count.
    double landed = -1;
    for (int i = 0; i < 60 && landed < 0; ++i) {
        Frame();
        if (TheCloud()->IsGivingWay()) landed = Time::time;
    }
    ASSERT_GE(landed, 0) << "the player never stood on the cloud";
    RunUntil(landed + 0.55);
    EXPECT_FALSE(Passable());
    RunUntil(landed + 0.65);
    EXPECT_TRUE(Passable());
    EXPECT_TRUE(Flag("isFade"));
    RunUntil(landed + 2.05);
    EXPECT_TRUE(Passable());
    RunUntil(landed + 2.15);
    EXPECT_FALSE(Passable());
    EXPECT_TRUE(Flag("isCreate"));
    RunUntil(landed + 2.95);
    EXPECT_TRUE(Flag("isIdel"));
    EXPECT_FALSE(Flag("isCreate"));
    EXPECT_LT(Player()->transform()->position().y, -1.5f) << "the player fell through";
}

TEST_F(CloudTest, AQuickSecondLandingNeverShowsARestingCloudThatCannotBeStoodOn) {
    BuildCloud();
    Land();
    RunFor(2.3f);  // given way, formed again, re-forming
    ASSERT_FALSE(Passable());
    Land();
    for (int i = 0; i < 5 * 60; ++i) {
        Frame();
        ASSERT_FALSE(Passable() && Flag("isIdel"))
            << "a resting cloud that lets the player through, frame " << i;
        if (i == 30) Land();
    }
    EXPECT_FALSE(Passable());
    EXPECT_TRUE(Flag("isIdel"));
}

TEST_F(CloudTest, OnlyThePlayerMakesItGiveWay) {
    BuildCloud();
    Build(R"({"objects": [{"name": "Crate", "tag": "Box", "position": [0.5, 0], "components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.6]}}]}]})");
    RunFor(3.0f);
    EXPECT_FALSE(TheCloud()->IsGivingWay());
    EXPECT_FALSE(Passable());
    EXPECT_GT(Object("Crate")->transform()->position().y, -1.0f) << "the crate rests on the cloud";
}

}  // namespace
}  // namespace starlock::test
