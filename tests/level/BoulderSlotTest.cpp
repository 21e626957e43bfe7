// The real Level_3: the bridge over the spike pit rises while something heavy sits on the button
// at the bottom of the slot after the ledge (the boulder is meant to be rolled in). A player who
// walks off the ledge into the slot must be able to jump out again; it was deeper than a jump,
// and the only way on was the pause page's restart.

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
    for (const bool right : {true, false}) {
        Fresh();
        LoadingSceneManager::ResetForTests();
        engine::SceneManager::SetBuildList(
            {"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2", "Level_3"});
        LoadBuildScene("Level_3");
        RunFor(1.5f);  // the vortex
        // On the ledge beside the boulder, then off its right edge into the slot.
        Player()->transform()->SetPosition({11.0f, -1.2f, 0});
        RunFor(0.5f);
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        RunFor(0.6f);
        engine::Input::SetKey(engine::KeyCode::RightArrow, false);
        RunFor(1.0f);
        ASSERT_GT(At().x, 12.0f);
        ASSERT_LT(At().x, 13.4f);
        ASSERT_LT(At().y, -2.5f) << "in the slot";

        // Out: onto the catch wall on the right, or back onto the ledge on the left.
        const engine::KeyCode key = right ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow;
        engine::Input::SetKey(key, true);
        engine::Input::SetKey(engine::KeyCode::UpArrow, true);
        RunFor(right ? 0.35f : 0.55f);  // the catch wall is narrow; the ledge is a slot's width away
        engine::Input::SetKey(key, false);
        RunFor(0.2f);  // a full jump: the key held to the top
        engine::Input::SetKey(engine::KeyCode::UpArrow, false);
        RunFor(0.8f);
        if (right)
            EXPECT_GT(At().x, 13.4f) << "not out onto the catch wall";
        else
            EXPECT_LT(At().x, 12.0f) << "not back out onto the ledge";
        EXPECT_GT(At().y, -1.9f) << (right ? "right" : "left") << ": not standing on top";
    }
}

}  // namespace
}  // namespace starlock::test
