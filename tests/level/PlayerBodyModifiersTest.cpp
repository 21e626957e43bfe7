// The player body modifiers on small inline levels: the drag zone's values, its top speed and
// its linger after the player leaves; the second character's grow-in with the vortex; the tuning
// report of DebugPlayer.

#include <gtest/gtest.h>

#include <string>

#include "engine/Input.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "level/DebugPlayer.hpp"
#include "level/GlitchedCharacter.hpp"
#include "level/ModifyPlayerRigidbody.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Runs the drag zone, the second character and the tuning report through real frames on small
// levels built from inline JSON. The zone tests move the player by setting its position, step the
// engine so that entry and exit register, then read the drag from its Rigidbody2D. Times are
// chosen just before and just after a limit, so a change in the timing fails on one side or the
// other.
class PlayerBodyModifiersTest : public GameFixture {
protected:
    /// A level with a drag zone from x -10 to 2 (`fields` are the zone's settings).
    void BuildZone(const std::string& fields) {
        Build(LevelText(R"({"timeLevel": 60})", R"(
            {"name": "DragZone", "position": [-4, -4], "components": [
                {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [12, 3]}},
                {"type": "ModifyPlayerRigidbody", "fields": )" +
                                                    fields + R"(}]})"));
        // The zone restores the drag through this reference, so it has to be set after Build and
        // before the player leaves.
        FindAny("DragZone")->GetComponent<ModifyPlayerRigidbody>()->player = FindAny("Player");
    }
    static engine::Rigidbody2D* Body() { return FindAny("Player")->GetComponent<engine::Rigidbody2D>(); }
    // The height -3.77 lies within the zone's span of -5.5 to -2.5, so x alone decides whether the
    // player is inside.
    static void MovePlayer(float x) { FindAny("Player")->transform()->SetPosition({x, -3.77f, 0}); }
    /// Holds the right arrow for `seconds` and returns the speed reached.
    float RunRight(float seconds) {
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        StepSeconds(seconds);
        engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        // No step runs after the key is released, so this is still the speed at the end of the
        // run.
        return Body()->velocity().x;
    }
};

TEST_F(PlayerBodyModifiersTest, ZoneSetsEntryThenInsideDragAndRestoresWaitTimeAfterLeaving) {
    // Only waitTime is given, so the 1.5, 1 and 2.5 expected below are the component's defaults.
    BuildZone(R"({"waitTime": 2})");
    Step();
    const float own = Body()->drag;
    MovePlayer(-4);
    float first = own;
    // Stops at the first change, because the entry drag is soon replaced by the inside drag. If
    // nothing changes within 10 steps, first keeps the player's own drag and the check below
    // fails.
    for (int i = 0; i < 10 && first == own; ++i) {
        Step();
        first = Body()->drag;
    }
    EXPECT_FLOAT_EQ(first, 1.5f) << "at the moment of entry";
    Step(5);
    EXPECT_FLOAT_EQ(Body()->drag, 1) << "each step inside";
    MovePlayer(6);
    Step(2);
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(Body()->drag, 1) << "the restore waits waitTime";
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Body()->drag, 2.5f);
}

TEST_F(PlayerBodyModifiersTest, ZoneWithHalfThePlayersDragDoublesItsTopSpeedAndLingersAfterLeaving) {
    // Entry and inside drag are equal, so the whole run has one drag. Top speed goes inversely
    // with drag: 15 / 7.5 gives the factor of 2.
    BuildZone(R"({"waitTime": 1, "entryDrag": 7.5, "insideDrag": 7.5, "afterDrag": 15})");
    MovePlayer(3);  // outside first, with room to run before the right wall
    Step();
    ASSERT_FLOAT_EQ(Body()->drag, 15) << "the player's own drag";
    const float outside = RunRight(1);
    // Lets the player slow down before the second run.
    StepSeconds(1);
    // Starts 1 unit inside the left edge, which leaves 11 units of zone for the run.
    MovePlayer(-9);
    const float inside = RunRight(1);
    EXPECT_NEAR(inside / outside, 2, 0.2f) << outside << " outside, " << inside << " inside";

    MovePlayer(6);  // out: the zone's drag holds for waitTime
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Body()->drag, 7.5f);
    // 0.5 + 0.6 = 1.1 seconds since the move, just past the waitTime of 1.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Body()->drag, 15) << "its own drag back";
}

TEST_F(PlayerBodyModifiersTest, ZoneWithoutItsPlayerWarnsAndNeverRestores) {
    // Built without BuildZone, which would set the zone's player.
    Build(LevelText(R"({"timeLevel": 60})", R"(
        {"name": "DragZone", "position": [-4, -4], "components": [
            {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [12, 3]}},
            {"type": "ModifyPlayerRigidbody", "fields": {"waitTime": 0.1}}]})"));
    Step();
    MovePlayer(-4);
    Step(5);
    MovePlayer(6);
    // Five times the waitTime, so a restore would have happened by now.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Body()->drag, 1) << "nothing to restore";
    EXPECT_EQ(
        engine::Log::Count("ModifyPlayerRigidbody on 'DragZone' has no player, so the drag is not set back "
                           "after the player leaves"),
        1);
}

TEST_F(PlayerBodyModifiersTest, SecondCharacterGrowsInWithTheVortexAndShrinksAwayWithout) {
    const std::string glitch = R"({"name": "Glitch", "position": [3, 0], "scale": [1, 1],
        "components": [{"type": "GlitchedCharacter"}]})";
    Build(LevelText(R"({"timeLevel": 60})", glitch));
    StepSeconds(2);
    EXPECT_LT(FindAny("Glitch")->transform()->localScale().x, 0.1f) << "no intro: it eases to (0, 0, 0)";

    Fresh();
    Build(LevelText(R"({"timeLevel": 60})", glitch, R"({"vortexIntro": true})"));
    StepSeconds(0.4);
    ASSERT_TRUE(Level()->openTheVortex);
    EXPECT_LT(FindAny("Glitch")->transform()->localScale().x, 0.6f) << "the grow-in waits half a second";
    // One second in all, so about half a second of growth after the wait.
    StepSeconds(0.6);
    EXPECT_GT(FindAny("Glitch")->transform()->localScale().x, 0.3f) << "growing towards maxScale";
    StepSeconds(5);
    ASSERT_FALSE(Level()->openTheVortex);
    EXPECT_EQ(FindAny("Glitch")->transform()->localScale(), (engine::Vector3{1, 1, 1}))
        << "exactly 1 at the end";
}

TEST_F(PlayerBodyModifiersTest, DebugPlayerReportsTwiceASecondOfRealTime) {
    Build(R"({"objects": [{"name": "Tuned", "components": [
        {"type": "Rigidbody2D", "fields": {"mass": 0.2, "gravityScale": 0, "drag": 15, "angularDrag": 0.05}},
        {"type": "PlayerController", "fields": {"moveSpeed": 15, "scaleSpeed": 5, "maxScale": 1}},
        {"type": "DebugPlayer"}]}]})");
    engine::Time::timeScale = 0;  // real time runs on while the game stands still
    // The extra frame carries the run past the fourth half-second mark.
    RunFor(2.0f + kFrame);
    engine::Time::timeScale = 1;
    const DebugPlayer* debug = FindAny("Tuned")->GetComponent<DebugPlayer>();
    EXPECT_EQ(debug->t, 4);
    EXPECT_EQ(debug->txt, "mass 0.2: gravity 0: liner 15: angular 0.05: speed 15: scale 5: max 1: 4");
    // The text ends in the running count, so each report differs and this one is logged once.
    EXPECT_EQ(engine::Log::Count(debug->txt), 1);
    EXPECT_EQ(engine::Log::Count("deltaTime0"), 4) << "no game time passed";
}

}  // namespace
}  // namespace starlock::test
