// The star-locked exit door in a small level: its count, opening, the single entry and the
// completion 1.8 s after the player walks in.

#include <gtest/gtest.h>

#include <string>

#include "engine/PlayerPrefs.hpp"
#include "engine/Text.hpp"
#include "engine/Transform.hpp"
#include "framework/UIManager.hpp"
#include "level/LevelManager.hpp"
#include "mechanisms/Door.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Each test first calls BuildLevel with its own number of stars, then moves the player by hand
// onto stars or the door and reads the door's count, its label and the stored wins. Nothing is
// built in SetUp because the star count decides what the door requires.
class DoorTest : public GameFixture {
protected:
    // A level with `stars` star pickups on a line at x = 2, 3, ... and the door at x = 20.
    // The player floats (no gravity) at the origin; tests move it by hand.
    void BuildLevel(int stars) {
        std::string starObjects;
        for (int i = 0; i < stars; ++i) {
            // Each entry starts with its own comma because the stars are appended after the door,
            // which keeps the JSON valid for zero stars too. Star i lies at x = 2 + i and has
            // CoinID i, so five stars lie at 2 to 6.
            starObjects +=
                R"(, {"name": "Star)" + std::to_string(i) + R"(", "position": [)" + std::to_string(2 + i) +
                R"(, 0], "components": [{"type": "CircleCollider2D", "fields": {"isTrigger": true, "radius": 0.3}},
                             {"type": "CoinPickup", "fields": {"CoinID": )" +
                std::to_string(i) + "}}]}";
        }
        // The star count is also written to starInScenesCount and must match the pickups actually
        // placed. The door gets its label through the "#label" reference.
        Build(R"({"objects": [)" + AudioObject() + R"(,
            {"id": "ui", "name": "UI", "components": [{"type": "UIManager", "fields": {"pages": [
                {"name": "GamePage", "default_page": true, "soundtrack": "-"},
                {"name": "CompletedPage", "soundtrack": "-"}, {"name": "RatePage", "soundtrack": "-"}]}}]},
            {"id": "setup", "name": "Setup", "components": [{"type": "SetupLevel", "fields": {"starInScenesCount": )" +
              std::to_string(stars) + R"(, "timeLevel": 60}}]},
            {"id": "health", "name": "Health", "components": [{"type": "HealthManager"}]},
            {"id": "level", "name": "Vortex", "components": [{"type": "LevelManager"}]},
            {"id": "player", "name": "Player", "tag": "Player", "components": [
                {"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
                {"type": "CircleCollider2D", "fields": {"radius": 0.3}},
                {"type": "PlayerController"}]},
            {"id": "label", "name": "DoorCount", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"id": "door", "name": "Door", "position": [20, 0], "components": [
                {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [1, 2]}},
                {"type": "Door", "fields": {"textStar": "#label"}}]})" +
              starObjects + "]}");
        // The tests read the count and the label straight after this call, so the door needs these
        // frames to set them up.
        Step(2);
    }
    Door* door() { return Find("Door")->GetComponent<Door>(); }
    std::string label() { return Find("DoorCount")->GetComponent<engine::Text>()->text; }
    // The player is placed, not walked, so stars in between are not collected. Star and player
    // have radius 0.3 each and the stars are 1 apart, so a stop on one star touches no other. The
    // three frames let the trigger report the overlap.
    void MovePlayer(float x) {
        Find("Player")->transform()->SetPosition({x, 0, 0});
        Step(3);
    }
    // The tests compare this with 0 and 1 directly, so they rely on no earlier win being stored.
    int wins() { return engine::PlayerPrefs::GetInt("WinCount", 0); }
};

TEST_F(DoorTest, RequirementOfZeroShowsZeroAndOpensAtOnce) {
    BuildLevel(1);  // one star requires none
    EXPECT_EQ(door()->starRequi, 0);
    // The flag means that the door is open, not that the level is finished: it is already true
    // here with no win recorded.
    EXPECT_TRUE(door()->completed);
    EXPECT_EQ(label(), "0");
}

TEST_F(DoorTest, ClosedDoorIgnoresThePlayerAndOpensAfterTheLastNeededStar) {
    BuildLevel(5);  // five stars require four
    EXPECT_EQ(door()->starRequi, 4);
    EXPECT_EQ(label(), "4");
    // Four stars are still missing here, so standing in the doorway must neither count a win nor
    // take control from the player.
    MovePlayer(20);
    EXPECT_EQ(wins(), 0);
    EXPECT_TRUE(Find("Player")->GetComponent<PlayerController>()->enabled())
        << "a closed door lets the player pass";

    // The stops at 2, 3 and 4 take three stars, which brings the count from 4 to 1. The star at 5
    // is the one that opens the door.
    for (int i = 0; i < 3; ++i) MovePlayer(2.0f + i);
    EXPECT_EQ(door()->starRequi, 1);
    EXPECT_FALSE(door()->completed);
    MovePlayer(5);
    EXPECT_EQ(door()->starRequi, 0);
    EXPECT_TRUE(door()->completed);
    EXPECT_EQ(label(), "0");

    // A star beyond the requirement leaves the count at 0 and the door open.
    MovePlayer(6);
    EXPECT_EQ(door()->starRequi, 0);
    EXPECT_TRUE(door()->completed);
}

TEST_F(DoorTest, OpenDoorIsEnteredOnceAndCompletesTheLevelAfterOnePointEightSeconds) {
    BuildLevel(1);
    MovePlayer(20);  // three frames inside the door
    // Entering clears the flag that opening had set. The player is inside for several frames, so
    // the single log line and the single sound show that the entry ran once.
    EXPECT_FALSE(door()->completed) << "entered";
    EXPECT_EQ(engine::Log::Count("OPendoor"), 1);
    EXPECT_EQ(Plays("InDoor"), 1);
    EXPECT_FALSE(Find("Player")->GetComponent<PlayerController>()->enabled());

    // MovePlayer has already used three frames, about 0.05 s. This check is thus at most 1.75 s
    // after the entry, and the next one at least 1.85 s, on either side of the 1.8 s delay.
    StepSeconds(1.70);
    EXPECT_EQ(wins(), 0);
    EXPECT_NE(UIManager::Instance()->GetCurrentPage(), "CompletedPage");
    StepSeconds(0.15);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(UIManager::Instance()->GetCurrentPage(), "CompletedPage");
    EXPECT_NEAR(Find("Player")->transform()->localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Find("Player")->transform()->position().x, 20.0f, 1e-3f);

    // Walking out and in again does nothing more.
    MovePlayer(15);
    MovePlayer(20);
    // The wait is longer than the 1.8 s delay, so a second completion would have shown up in the
    // win count.
    StepSeconds(2.0);
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(engine::Log::Count("OPendoor"), 1);
}

TEST_F(DoorTest, StarTakenWhileTheDoorIsDisabledCountsOnlyWhenItIsEnabledAgain) {
    BuildLevel(5);
    // Both pointers are taken while the door is active and are used while it is disabled, with no
    // further lookup by name.
    engine::GameObject* doorObject = Find("Door");
    Door* d = door();
    doorObject->SetActive(false);
    MovePlayer(2);
    MovePlayer(3);
    EXPECT_EQ(d->starRequi, 4) << "the disabled door did not hear the stars";
    doorObject->SetActive(true);
    Step();
    // Two of the four required stars were taken unheard, so 4 - 2 = 2 remain. A door that only
    // counted pickups down as they happened would still show 4.
    EXPECT_EQ(d->starRequi, 2) << "recomputed from the requirement and the stars taken";
    EXPECT_EQ(label(), "2");
}

}  // namespace
}  // namespace starlock::test
