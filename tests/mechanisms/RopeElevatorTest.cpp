// Rope elevators on the fixture scene tests/Ropes: the heavier platform sinks and its sibling
// rises by the same step, obstacles stop the pair, riders are carried and weighed once, the
// hanging links and the chain between the wheels follow; broken pairs only warn.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/RopeElevator.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class RopeElevatorTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Load("scenes/tests/Ropes.json");
        Step();
    }
    static engine::Transform* T(const std::string& name) { return FindAny(name)->transform(); }
    static float Y(const std::string& name) { return T(name)->position().y; }
    static RopeElevator* Elevator(const std::string& name) {
        return FindAny(name)->GetComponent<RopeElevator>();
    }
    /// Puts a body somewhere at rest (0.84 and 0.61 set the player and a crate just on a platform).
    static void Place(const std::string& name, float x, float y) {
        T(name)->SetPosition({x, y, 0});
        if (auto* body = FindAny(name)->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
    }
    /// Runs frames until `name` rides the platform (at most a second).
    void LandOn(const std::string& name, const std::string& platform) {
        for (int i = 0; i < 60 && T(name)->parent() != T(platform); ++i) Step();
        ASSERT_EQ(T(name)->parent(), T(platform)) << name << " never landed on " << platform;
    }
};

TEST_F(RopeElevatorTest, HeavierSideSinksAndTheOtherRisesByTheSameStepUntilAnObstacleStopsIt) {
    Place("Player", -4, 0.84f);
    LandOn("Player", "PlatformL");
    EXPECT_FLOAT_EQ(Elevator("PlatformL")->SumWeight(), 0.2f) << "the player's mass";
    const float left = Y("ElevatorL"), right = Y("ElevatorR");
    ASSERT_LT(left, 0) << "sinking already";
    Step(10);
    EXPECT_NEAR(Y("ElevatorL"), left - 10 * 0.02f, 1e-4) << "speed 0.02 per frame at 60 Hz";
    EXPECT_NEAR(Y("ElevatorR"), right + 10 * 0.02f, 1e-4);
    EXPECT_NEAR(Y("ElevatorL") + Y("ElevatorR"), 0, 1e-4) << "the pair moves by equal steps";

    // The girder under the left platform (top at -2.75) stops it: the platform's bottom (0.2
    // below its centre) comes within two skin widths (0.08) of it.
    StepSeconds(3);
    const float stopped = Y("ElevatorL");
    EXPECT_LE(stopped, -2.47f + 1e-3);
    EXPECT_GT(stopped, -2.47f - 0.02f - 1e-3) << "within one step of the obstacle";
    EXPECT_NEAR(Y("ElevatorR"), -stopped, 1e-3);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Y("ElevatorL"), stopped) << "blocked: the pair rests";
    EXPECT_NEAR(Y("Player") - Y("PlatformL"), 0.84f, 0.05f) << "the rider went down with it";
}

TEST_F(RopeElevatorTest, FrameRateDoesNotChangeThePace) {
    Place("Player", -4, 0.84f);
    LandOn("Player", "PlatformL");
    const float left = Y("ElevatorL");
    Step(24, 1.0f / 144);  // a sixth of a second at 144 Hz
    EXPECT_NEAR(Y("ElevatorL"), left - 10 * 0.02f, 1e-3) << "as far as ten frames at 60 Hz";
}

TEST_F(RopeElevatorTest, WeightsDecideWhichSideMoves) {
    struct Case {
        bool player, crate;
        int leftMoves;  // -1 sinks, 0 rests, +1 rises
    };
    for (const Case k : {Case{true, false, -1}, Case{false, true, +1}, Case{true, true, 0}}) {
        Fresh();
        Load("scenes/tests/Ropes.json");
        Step();
        if (k.player) Place("Player", -4, 0.84f);
        if (k.crate) Place("Crate", 4, 0.61f);
        StepSeconds(0.5);
        if (k.player) {
            EXPECT_EQ(T("Player")->parent(), T("PlatformL"));
        }
        if (k.crate) {
            EXPECT_EQ(T("Crate")->parent(), T("PlatformR")) << "a box on the platform rides it";
        }
        const float y = Y("ElevatorL");
        if (k.leftMoves == 0) {
            EXPECT_FLOAT_EQ(y, 0) << "equal masses balance";
        } else {
            EXPECT_GT(y * static_cast<float>(k.leftMoves), 0.2f) << k.player << k.crate;
            EXPECT_NEAR(Y("ElevatorR"), -y, 1e-4);
        }
    }
}

TEST_F(RopeElevatorTest, CarriedCrateRidesDownAndABodyWithTwoCollidersWeighsOnce) {
    Place("TwinCrate", 4, 0.61f);
    LandOn("TwinCrate", "PlatformR");
    EXPECT_FLOAT_EQ(Elevator("PlatformR")->SumWeight(), 0.5f) << "two colliders, one body, one mass";
    const float offset = Y("TwinCrate") - Y("PlatformR");
    StepSeconds(1);
    EXPECT_LT(Y("PlatformR"), -1);
    EXPECT_NEAR(Y("TwinCrate") - Y("PlatformR"), offset, 0.02f);

    Place("TwinCrate", 12, -4);  // lifted off: set free, weighs nothing
    StepSeconds(0.2);
    EXPECT_EQ(T("TwinCrate")->parent(), nullptr);
    EXPECT_FLOAT_EQ(Elevator("PlatformR")->SumWeight(), 0);
}

TEST_F(RopeElevatorTest, DestroyedPlatformSetsItsRiderFree) {
    Place("Player", -4, 0.84f);
    LandOn("Player", "PlatformL");
    engine::Destroy(FindAny("ElevatorL"));
    Step();
    ASSERT_NE(FindAny("Player"), nullptr) << "the rider is not destroyed with its platform";
    EXPECT_EQ(T("Player")->parent(), nullptr);
    Step(10);
    EXPECT_TRUE(std::isfinite(Y("ElevatorR"))) << "the sibling runs on without its pair";
}

TEST_F(RopeElevatorTest, ThePlayerAndStonesAboveARisingPlatformDoNotStopItAnythingElseDoes) {
    struct Case {
        const char* tag;
        bool stops;
    };
    for (const Case k : {Case{"Stone", false}, Case{"Player", false}, Case{"Untagged", true}}) {
        Fresh();
        Load("scenes/tests/Ropes.json");
        Step();
        engine::GameObject* corner = FindAny("Corner");  // just above the right platform's right corner
        corner->tag = k.tag;
        corner->SetActive(true);
        Place("Player", -4, 0.84f);
        StepSeconds(1);
        if (k.stops) {
            EXPECT_NEAR(Y("ElevatorR"), 0.12f, 0.025f) << "stopped under the corner block";
        } else {
            EXPECT_GT(Y("ElevatorR"), 0.5f) << k.tag << " is lifted, not an obstacle";
        }
    }
}

TEST_F(RopeElevatorTest, LinksShowOnlyBelowTheWheelAndTheTopChainScrollsBetweenTheWheels) {
    // At rest: the hanging links above the wheels (y 4) are hidden, and so are the top links
    // beyond the wheels (x -4 and 4).
    EXPECT_TRUE(FindAny("HangR3")->activeSelf());
    EXPECT_FALSE(FindAny("HangR4")->activeSelf());
    EXPECT_FALSE(FindAny("HangL4")->activeSelf());
    EXPECT_FALSE(FindAny("Top0")->activeSelf());
    EXPECT_TRUE(FindAny("Top1")->activeSelf());
    EXPECT_FALSE(FindAny("Top10")->activeSelf());

    Place("Player", -4, 0.84f);
    StepSeconds(4);  // the left side sinks about 2.46 and rests on the girder
    const float sunk = -Y("ElevatorL");
    ASSERT_GT(sunk, 2.4f);
    EXPECT_TRUE(FindAny("HangL5")->activeSelf()) << "left links came down below the wheel";
    EXPECT_TRUE(FindAny("HangR1")->activeSelf());
    EXPECT_FALSE(FindAny("HangR2")->activeSelf()) << "right links rose past the wheel";
    // The top chain moved left 0.03 for every 0.02 the left platform sank.
    EXPECT_NEAR(T("Top5")->position().x, 0 - 1.5f * sunk, 1e-3);
    EXPECT_FALSE(FindAny("Top4")->activeSelf()) << "past the left wheel";
    EXPECT_TRUE(FindAny("Top10")->activeSelf()) << "come in from beyond the right wheel";
}

TEST_F(RopeElevatorTest, BrokenPairsWarnAndStayStill) {
    Fresh();
    const std::string box = R"("components": [{"type": "BoxCollider2D", "fields": {"size": [2, 0.4]}},)";
    Build(LevelText(
        R"({"timeLevel": 60})",
        R"(
        {"id": "a", "name": "Lonely", "position": [-6, 0], )" +
            box +
            R"( {"type": "RopeElevator", "fields": {"speed": 0.1, "fixedWheel": "#w"}}]},
        {"id": "w", "name": "PlainWheel", "position": [-6, 4]},
        {"name": "HalfWheel", "components": [{"type": "FixedWheelController", "fields": {"isLeft": true, "chains": ["#w"]}}]},
        {"id": "b", "name": "Self", "position": [-2, 0], )" +
            box +
            R"( {"type": "RopeElevator", "fields": {"speed": 0.1, "siblingRopeElevator": "#b"}}]},
        {"id": "c", "name": "One", "position": [2, 0], )" +
            box +
            R"( {"type": "RopeElevator", "fields": {"speed": 0.1, "siblingRopeElevator": "#d"}}]},
        {"id": "d", "name": "Other", "position": [6, 0], )" +
            box + R"( {"type": "RopeElevator", "fields": {"speed": 0.1, "siblingRopeElevator": "#b"}}]})"));
    for (const char* name : {"Lonely", "Self", "One", "Other"})
        FindAny(name)->GetComponent<RopeElevator>()->SetSumWeight(1);
    Step(30);
    const auto warnings = engine::Log::Texts(engine::LogLevel::Warning);
    auto warned = [&](const std::string& text) {
        for (const std::string& w : warnings)
            if (w == text) return true;
        return false;
    };
    EXPECT_TRUE(warned("RopeElevator on 'Lonely' has no siblingRopeElevator, so it never moves"));
    EXPECT_TRUE(warned("RopeElevator on 'Lonely' has a wheel without a FixedWheelController"));
    EXPECT_TRUE(warned("RopeElevator on 'Self' names itself as its sibling, so it never moves"));
    EXPECT_TRUE(warned("RopeElevator on 'Self' has no fixedWheel, so its chain links stay as they are"));
    EXPECT_TRUE(warned("RopeElevator on 'One' names 'Other' as its sibling, which does not name it back"));
    EXPECT_TRUE(
        warned("FixedWheelController on 'HalfWheel' has no fixedWheelRight, so its chain is neither shown "
               "nor hidden"));
    for (const char* name : {"Lonely", "Self"}) EXPECT_FLOAT_EQ(Y(name), 0) << name;
    // A one-sided pair still balances by what it names: One (1) against Other (1) rests.
    EXPECT_FLOAT_EQ(Y("One"), 0);
    EXPECT_TRUE(std::isfinite(Y("Other")));
}

}  // namespace
}  // namespace starlock::test
