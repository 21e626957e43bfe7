// Level_1 as the level build leaves it: numbered stars, the door's requirement on show.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Text.hpp"
#include "level/SetupLevel.hpp"
#include "mechanisms/Door.hpp"
#include "meta/CoinPickup.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

// Loads the built Level_1 and checks the values its stars, setup object, door and victory page
// hold after two steps, before any play.
TEST_F(GameFixture, Level1StarsAreNumberedAndTheDoorAsksForFourFifths) {
    LoadBuildScene("Level_1");
    Step(2);
    std::vector<int> ids;
    for (CoinPickup* star : engine::FindObjectsOfType<CoinPickup>()) ids.push_back(star->CoinID);
    // The search promises no order here, so the ids are sorted; a gap or duplicate then shows.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    auto* setup = engine::FindObjectOfType<SetupLevel>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetStarInScene(), 7);
    auto* door = engine::FindObjectOfType<Door>();
    ASSERT_NE(door, nullptr);
    // Four fifths of 7 stars is 5.6, cut down to 5.
    EXPECT_EQ(door->starRequi, 5);
    EXPECT_FALSE(door->completed);
    EXPECT_EQ(door->textStar->text, "5");
    EXPECT_EQ(FindAny("VictoryContent")->transform()->parent()->gameObject()->name, "CompletedPage");
    EXPECT_FALSE(FindAny("VictoryContent")->activeInHierarchy())
        << "the victory page waits for the level's end";
}

}  // namespace
}  // namespace starlock::test
