// Hammers slam while the player is under them, creep back after, and crush only a player caught
// against the block below; screaming zones take a heart a moment after each entry.

#include <string>

#include "engine/Transform.hpp"
#include "hazards/EventPointForHammer.hpp"
#include "hazards/HazardScene.hpp"
#include "hazards/TopHammer.hpp"

namespace starlock::test {

using namespace engine;
namespace {

class HammerTest : public HazardFixture {
protected:
    void MovePlayer(float x, float y) {
        Player()->transform()->SetPosition({x, y, 0});
        Player()->rigidBody->SetVelocity({0, 0});
    }
    float HammerY() const { return Object("Hammer")->transform()->position().y; }

    // The hammer template over x = 4, its block's foot on the floor. Without `downHammerBelow`
    // the "Down Hammer" lies off to the side and a plain block of the same size takes its place.
    void BuildCrusher(bool downHammerBelow) {
        const std::string moved = downHammerBelow ? "" : R"(, "overrides": {
            "Down Hammer:Transform": {"position": [4, -5.15]}}, "children": [
            {"name": "Plain Block", "layer": 9, "position": [0, -5.15], "components": [
                {"type": "Rigidbody2D", "fields": {"constraints": 7}},
                {"type": "BoxCollider2D", "fields": {"size": [1.8, 0.5]}}]}])";
        BuildLevel(R"({"template": "templates/Hammer.json", "position": [4, 1])" + moved + "}");
        RunFor(0.1f);
    }
};

TEST_F(HammerTest, StrikesAtFullSpeedAndCreepsBackAtAThirdOneSecondAfterThePlayerLeaves) {
    BuildLevel(R"(
        {"name": "Zone", "position": [0, -3.5], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [2, 2], "isTrigger": true}},
            {"type": "EventPointForHammer", "fields": {"hammer": "#hammer", "startPos": "#start",
                "endPos": "#end", "moveSpeed": 6}}]},
        {"id": "start", "name": "HammerStart", "position": [10, 4]},
        {"id": "end", "name": "HammerEnd", "position": [10, -2]},
        {"id": "hammer", "name": "Hammer", "position": [10, 4]})");
    auto* drive = Find<EventPointForHammer>();
    Step(2);
    ASSERT_TRUE(drive->moveOn) << "the player starts in the zone";
    const float y0 = HammerY();
    StepSeconds(0.5);
    EXPECT_NEAR(y0 - HammerY(), 3.0f, 0.15f) << "6 units a second on the way down";
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(HammerY(), -2.0f) << "holds exactly on the strike point";

    // Out of the zone, back in 0.5 s later: the hammer still starts home when the first second
    // after leaving ends.
    MovePlayer(-6, -3.77f);
    StepSeconds(0.5);
    MovePlayer(0, -3.77f);
    StepSeconds(0.4);
    EXPECT_TRUE(drive->moveOn);
    EXPECT_FLOAT_EQ(HammerY(), -2.0f);
    StepSeconds(0.2);
    EXPECT_FALSE(drive->moveOn) << "the player is inside, but the wait has ended";
    const float y1 = HammerY();
    StepSeconds(1.0);
    EXPECT_NEAR(HammerY() - y1, 2.0f, 0.1f) << "2 units a second on the way back";
    // The next entry strikes again at once.
    MovePlayer(-6, -3.77f);
    StepSeconds(0.1);
    MovePlayer(0, -3.77f);
    StepSeconds(0.1);
    EXPECT_TRUE(drive->moveOn);
}

TEST_F(HammerTest, CrushesOnlyAPlayerCaughtAgainstTheBlockBelow) {
    for (bool caught : {true, false}) {
        SCOPED_TRACE(caught ? "caught against the Down Hammer" : "the Down Hammer elsewhere");
        Fresh();
        BuildCrusher(caught);
        MovePlayer(4, -3.2f);
        Player()->knockFromUp = true;  // as an arrow from above leaves it
        StepSeconds(1.5);
        EXPECT_EQ(Hearts(), caught ? 2 : 3);
        EXPECT_EQ(Plays("dameSfx"), caught ? 1 : 0);
        if (caught) {
            EXPECT_FALSE(Player()->knockFromUp) << "a crush throws the player sideways, not down";
            EXPECT_FALSE(Player()->knockFromRight) << "the player is not left of the hammer's x";
        }
        EXPECT_EQ(Find<TopHammer>()->deathZone, caught);
    }
}

TEST_F(HammerTest, ScreamingZoneTakesAHeartAfterItsDelayForEveryEntry) {
    BuildLevel(R"({"name": "Scream", "tag": "Screaming", "position": [5, -3.5], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1.5, 2], "isTrigger": true}},
        {"type": "Screaming", "fields": {"TimeToWait": 0.5, "damageToGive": 1}}]})");
    EveryHitCounts();
    RunFor(0.2f);
    MovePlayer(5, -3.77f);
    StepSeconds(0.1);
    MovePlayer(0, -3.77f);
    StepSeconds(0.1);
    MovePlayer(5, -3.77f);
    StepSeconds(0.1);
    MovePlayer(0, -3.77f);
    EXPECT_EQ(Plays("screamingZone"), 2);
    EXPECT_EQ(Hearts(), 3) << "nothing before the delay";
    StepSeconds(0.25);
    EXPECT_EQ(Hearts(), 2) << "the first entry's heart, 0.5 s after it";
    StepSeconds(0.2);
    EXPECT_EQ(Hearts(), 1) << "the second entry costs its own heart";
    EXPECT_FALSE(Player()->inScreamingZone);
}

}  // namespace
}  // namespace starlock::test
