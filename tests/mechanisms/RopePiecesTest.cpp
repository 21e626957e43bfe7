// The small rope pieces on inline scenes: the silk strand switched by its markers, and a rope
// mover with an end missing.

#include <gtest/gtest.h>

#include <string>

#include "engine/SpriteRenderer.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/RopeMove.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Builds small scenes from inline JSON, moves or switches one object at a time, and checks the
// strand's sprite or the rope's height after some frames. Nothing is loaded from a scene file, so
// the positions in the JSON are the whole starting state.
class RopePiecesTest : public GameFixture {};

TEST_F(RopePiecesTest, StrandHidesForTheFirstMarkerAndShowsForTheSecondOnly) {
    // Gives a marker a body without gravity, so it stays wherever the test puts it, and a collider
    // that can enter the strand's trigger.
    auto marker = [](const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.2}}]})";
    };
    // The strand is 0.4 wide at the origin and the markers wait at x 5, 10 and 15, so none touches
    // it at the start.
    Build(R"({"objects": [
        {"name": "Strand", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/silk.png"}},
            {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [0.4, 2]}},
            {"type": "SilkCheck", "fields": {"spriteNone": "sprites/silk_none.png", "silk": "sprites/silk.png"}}]},
        )" +
          marker("Check_01", 5) + ", " + marker("Check_02", 10) + ", " + marker("Other", 15) + "]}");
    Step();
    auto shown = [] { return FindAny("Strand")->GetComponent<engine::SpriteRenderer>()->sprite.path; };
    struct Case {
        const char* marker;
        const char* sprite;
    };
    // The order matters, since each case starts from the sprite the last one left: Other comes
    // once while the strand is hidden and once while it is shown, and must change neither.
    for (const Case k : {Case{"Check_01", "sprites/silk_none.png"}, Case{"Other", "sprites/silk_none.png"},
                         Case{"Check_02", "sprites/silk.png"}, Case{"Other", "sprites/silk.png"}}) {
        FindAny(k.marker)->transform()->SetPosition({0, 0, 0});
        Step(3);
        EXPECT_EQ(shown(), k.sprite) << k.marker;
        // Moves the marker out again before the next one enters, so that only one is in the
        // trigger at a time.
        FindAny(k.marker)->transform()->SetPosition({-20, 0, 0});
        Step(3);
    }
}

TEST_F(RopePiecesTest, RopeMoverWithAnEndMissingWarnsAndLeavesItsRopeWhereItIs) {
    Build(R"({"objects": [
        {"id": "rope", "name": "Rope", "position": [0, 1]},
        {"id": "low", "name": "Low", "position": [0, 0]},
        {"name": "Receiver", "tag": "pos", "components": [{"type": "RopeMove", "fields": {"Rope": "#rope", "pos1": "#low", "time": 5}}]}]})");
    FindAny("Receiver")->GetComponent<RopeMove>()->move = true;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(FindAny("Rope")->transform()->position().y, 1) << "no pos2 to pull it to";
    // One warning for a whole second of frames with move set, not one per frame.
    EXPECT_EQ(engine::Log::Count("RopeMove on 'Receiver' needs both pos1 and pos2, so its rope stays put"),
              1);
    // The rope is at height 1 and pos1 at 0, so a return to pos1 would show in the height.
    FindAny("Receiver")->GetComponent<RopeMove>()->move = false;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(FindAny("Rope")->transform()->position().y, 1) << "nor back to pos1";
}

}  // namespace
}  // namespace starlock::test
