// Conveyor belts that carry what stands on them: a row of ChainMove links under the player and a
// crate, through the real loop. The player's collider has no friction, so only the links' own
// carrying can move a rider.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Input.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/ChainMove.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

constexpr float kBeltSpeed = 1.5f;  // the links run left

class ConveyorTest : public GameFixture {
protected:
    // A belt of 0.5-wide links lying on the floor (tops at y = -4.1) from x = -9 to 9, the
    // player standing on it at x = 0 and a crate at x = 5.
    void BuildBelt(bool carry) {
        std::string links;
        for (int i = 0; i < 36; ++i) {
            if (!links.empty()) links += ",";
            links += R"({"name": "Link_)" + std::to_string(i) +
                     R"(", "tag": "Ground", "layer": 9, "position": [)" + std::to_string(-8.75 + 0.5 * i) +
                     R"(, -4.25], "components": [
                {"type": "Rigidbody2D", "fields": {"bodyType": 1}},
                {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.3]}},
                {"type": "ChainMove", "fields": {"moveSpeed": )" +
                     std::to_string(kBeltSpeed) + R"(, "carryRiders": )" + (carry ? "true" : "false") +
                     "}}]}";
        }
        Build(LevelText(R"({"timeLevel": 60})", R"({"name": "Belt", "children": [)" + links + R"(]},
            {"name": "Crate", "layer": 12, "position": [5, -3.7], "components": [
                {"type": "Rigidbody2D", "fields": {"mass": 1}},
                {"type": "BoxCollider2D", "fields": {"size": [0.6, 0.6]}}]})"));
        Player()->transform()->SetPosition({0, -3.4f, 0});
        RunFor(0.4f);  // landed and settled
    }
    static float X(const std::string& name) { return Find(name)->transform()->position().x; }

    // How far the player goes in `seconds` with `key` held (none: idle).
    float PlayerTravel(engine::KeyCode key, bool held, float seconds) {
        const float from = X("Player");
        if (held) engine::Input::SetKey(key, true);
        RunFor(seconds);
        if (held) engine::Input::SetKey(key, false);
        return X("Player") - from;
    }
};

TEST_F(ConveyorTest, APlayerStandingStillRidesAtTheBeltsSpeedAcrossEveryLink) {
    BuildBelt(true);
    // Physics step by physics step: never dropped at a seam between two links, never carried
    // twice by both.
    const float perStep = kBeltSpeed * engine::Time::fixedDeltaTime;
    float from = X("Player");
    for (int i = 0; i < 60; ++i) {  // 1.2 s: across more than three seams
        Step(1, engine::Time::fixedDeltaTime);
        const float moved = X("Player") - from;
        from = X("Player");
        EXPECT_NEAR(moved, -perStep, 0.2f * perStep) << "step " << i;
    }
    EXPECT_TRUE(Player()->isGrounded);
}

TEST_F(ConveyorTest, WalkingAgainstTheBeltIsSlowerAndWithItFaster) {
    struct Case {
        const char* what;
        bool held;
        engine::KeyCode key;
    };
    const Case cases[] = {{"idle", false, engine::KeyCode::RightArrow},
                          {"against", true, engine::KeyCode::RightArrow},
                          {"with", true, engine::KeyCode::LeftArrow}};
    constexpr float kSeconds = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same walk on links that do not carry (the plain floor's speed) and on a belt.
        Fresh();
        BuildBelt(false);
        const float still = PlayerTravel(c.key, c.held, kSeconds);
        Fresh();
        BuildBelt(true);
        const float carried = PlayerTravel(c.key, c.held, kSeconds);
        EXPECT_NEAR(carried - still, -kBeltSpeed * kSeconds, 0.1f);
        if (!c.held) {
            EXPECT_NEAR(still, 0.0f, 0.05f) << "links that do not carry leave an idle player be";
        }
        if (c.held && c.key == engine::KeyCode::RightArrow) {
            EXPECT_GT(carried, 0.0f) << "the player still makes way against the belt";
            EXPECT_LT(carried, still);
        }
    }
}

TEST_F(ConveyorTest, ACrateOnTheBeltRidesWithIt) {
    BuildBelt(true);
    const float from = X("Crate");
    RunFor(1.0f);
    EXPECT_NEAR(X("Crate") - from, -kBeltSpeed, 0.1f);
    EXPECT_NEAR(Find("Crate")->transform()->position().y, -3.8f, 0.05f) << "still on top of the belt";
}

}  // namespace
}  // namespace starlock::test
