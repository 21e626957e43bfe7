// The real Level_3: the gate before the door stays open while something heavy sits on the button
// at the bottom of the slot after the leaning ledge (the boulder is meant to be rolled in). A
// player who walks off the ledge into the slot before the boulder must be able to jump out again,
// back onto the ledge to push the boulder or over the catch wall behind the slot (an older slot
// was deeper than a jump, and the only way on was the pause page's restart).

#include <gtest/gtest.h>

#include "engine/Input.hpp"
#include "engine/Transform.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class BoulderSlotTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneManager::SetBuildList(
            {"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2", "Level_3"});
    }
    void TearDown() override {
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    engine::Vector3 At() const { return Player()->transform()->position(); }
};

TEST_F(BoulderSlotTest, APlayerWhoWalksIntoTheBouldersSlotCanJumpOutEitherWay) {
    struct Way {
        engine::KeyCode key;
        float steer;  // seconds the arrow is held, from the take-off
        float minX, maxX, minY;
        float settle;  // seconds from the top of the jump to the check
        const char* onto;
    };
    // Back onto the ledge (right of the boulder's chock; the ledge leans, so a player who stands
    // still on it slides slowly back towards the slot: the check comes as the player lands), or
    // over the catch wall to the door's floor.
    const Way ways[] = {
        {engine::KeyCode::LeftArrow, 0.3f, 12.95f, 13.6f, -2.1f, 0.25f, "the ledge"},
        {engine::KeyCode::RightArrow, 0.6f, 16.0f, 19.0f, -3.9f, 0.8f, "the floor past the catch wall"}};
    for (const Way& way : ways) {
        Fresh();
        LoadingSceneManager::ResetForTests();
        engine::SceneManager::SetBuildList(
            {"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2", "Level_3"});
        LoadBuildScene("Level_3");
        RunFor(1.5f);  // the vortex
        // On the ledge right of the boulder and its chock, then off the ledge's right edge into the slot.
        Player()->transform()->SetPosition({13.2f, -1.5f, 0});
        RunFor(0.5f);
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        RunFor(0.3f);
        engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        RunFor(1.0f);
        ASSERT_GT(At().x, 13.6f);
        ASSERT_LT(At().x, 14.9f);
        ASSERT_LT(At().y, -3.9f) << "in the slot";

        engine::Input::SetKey(way.key, true);
        engine::Input::SetKey(engine::KeyCode::UpArrow, true);
        RunFor(way.steer);
        engine::Input::SetKey(way.key, false);
        if (way.steer < 0.45f) RunFor(0.45f - way.steer);  // a full jump: the key held to the top
        engine::Input::SetKey(engine::KeyCode::UpArrow, false);
        RunFor(way.settle);
        EXPECT_GT(At().x, way.minX) << "not out onto " << way.onto;
        EXPECT_LT(At().x, way.maxX) << "not out onto " << way.onto;
        EXPECT_GT(At().y, way.minY) << "not standing on " << way.onto;
        engine::Input::Reset();
    }
}

}  // namespace
}  // namespace starlock::test
