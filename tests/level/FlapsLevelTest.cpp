// The real Level_7, where rotating buttons turn flaps. Three ways the older level could be beaten
// or lost no longer work: standing on the first button yourself and running for its bridge (the
// flaps rise again 0.6 s after you step off, and you drop into the pit below), running over the
// trap flaps before they open (they now drop a running player), and pushing a crate into the
// corner by a wall, where it could never be pushed back (a low lip at the wall's foot keeps it a
// crate's width away, room for the player to get behind it).

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.hpp"
#include "engine/Input.hpp"
#include "engine/Transform.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

using engine::KeyCode;

class FlapsLevelTest : public GameFixture {
protected:
    void TearDown() override {
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    /// Level_7 from fresh, the vortex over; the player put at (x, y).
    void Start(float x = -3.5f, float y = -3.77f) {
        Fresh();
        LoadingSceneManager::ResetForTests();
        engine::SceneManager::SetBuildList({"Splash", "Main_Menu", "LoadingScreen", "Level_1", "Level_2",
                                            "Level_3", "Level_4", "Level_5", "Level_6", "Level_7"});
        LoadBuildScene("Level_7");
        RunFor(1.5f);
        Player()->transform()->SetPosition({x, y, 0});
        RunFor(0.3f);
    }
    engine::Vector3 At() const { return Player()->transform()->position(); }
    static engine::Transform* Object(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->transform() : nullptr;
    }
    /// The flap's turn about z in degrees, from -180 to 180.
    static float Turn(const std::string& name) {
        const float z = Object(name)->eulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(FlapsLevelTest, StandingOnTheFirstButtonYourselfNeverGetsYouAcrossItsBridge) {
    Start(0.0f, -4.0f);  // in the button's slot
    RunFor(0.8f);
    ASSERT_NEAR(Turn("Bridge1L"), 0.0f, 1.0f) << "pressed, the bridge flaps lie flat";
    // Out of the slot and flat out for the bridge: the flaps hang down into the pit again before
    // the player gets there.
    engine::Input::SetKey(KeyCode::RightArrow, true);
    engine::Input::SetKey(KeyCode::UpArrow, true);
    RunFor(0.2f);
    engine::Input::SetKey(KeyCode::UpArrow, false);
    RunFor(2.0f);
    EXPECT_NEAR(Turn("Bridge1L"), -90.0f, 1.0f) << "left, the flaps hang down again";
    EXPECT_LT(At().x, 6.4f) << "not across the pit";
    EXPECT_LT(At().y, -6.0f) << "down in the pit";
}

TEST_F(FlapsLevelTest, APlayerInABridgesPitClimbsBackOutByItsStep) {
    // Each bridge's pit (a bridge left up, or its button left too soon) has a step on its near
    // side; two held jumps to the left lead back up to the floor before it.
    for (const float pitX : {4.5f, 24.5f}) {
        SCOPED_TRACE(pitX);
        Start(pitX, -6.7f);
        engine::Input::SetKey(KeyCode::LeftArrow, true);
        for (int hop = 0; hop < 2; ++hop) {
            engine::Input::SetKey(KeyCode::UpArrow, true);
            RunFor(0.45f);
            engine::Input::SetKey(KeyCode::UpArrow, false);
            if (hop == 1) engine::Input::SetKey(KeyCode::LeftArrow, false);  // stop on the floor
            RunFor(0.5f);
        }
        EXPECT_GT(At().y, -4.5f) << "back up on the floor before the pit, at x " << At().x;
        EXPECT_LT(At().x, pitX - 2.5f);
    }
}

TEST_F(FlapsLevelTest, TrapFlapsDropAPlayerWhoRunsOntoThem) {
    struct Trap {
        const char* flap;
        float x;  // where the run starts, on the floor before the trap
        KeyCode key;
    };
    // The trap into the cellar (run right towards the tall wall) and the roof's trap (run left
    // from the roof's right end): both open under a running player and drop them into the cellar.
    const Trap traps[] = {{"Trap1L", 6.8f, KeyCode::RightArrow}, {"Trap2L", 17.6f, KeyCode::LeftArrow}};
    for (const Trap& trap : traps) {
        SCOPED_TRACE(trap.flap);
        Start(trap.x, -3.77f);
        engine::Input::SetKey(trap.key, true);
        RunFor(1.2f);
        engine::Input::Reset();
        RunFor(0.5f);
        EXPECT_NEAR(Turn(trap.flap), -80.0f, 1.0f) << "the trap stays open";
        EXPECT_LT(At().y, -7.0f) << "dropped into the cellar";
    }
}

TEST_F(FlapsLevelTest, ACratePushedAtItsWallStopsAtTheLipWithRoomBehindIt) {
    struct Crate {
        const char* name;
        float playerX, playerY;  // right of the crate
        float wallX, lipRight;   // the wall's face and the lip's right end
    };
    const Crate crates[] = {{"Crate", -4.5f, -3.77f, -9.6f, -8.2f}, {"Crate_2", 14.8f, -7.57f, 7.0f, 8.4f}};
    for (const Crate& crate : crates) {
        SCOPED_TRACE(crate.name);
        Start(crate.playerX, crate.playerY);
        engine::Input::SetKey(KeyCode::LeftArrow, true);
        RunFor(4.0f);
        const float crateLeft = Object(crate.name)->position().x - 0.49f;
        EXPECT_GT(crateLeft, crate.lipRight - 0.05f) << "the lip holds the crate";
        EXPECT_GT(crateLeft - crate.wallX, 1.0f) << "room for the player between the wall and the crate";
        // Over the crate onto the lip, then push it back the other way.
        engine::Input::SetKey(KeyCode::UpArrow, true);
        RunFor(0.45f);
        engine::Input::SetKey(KeyCode::UpArrow, false);
        RunFor(0.5f);
        EXPECT_LT(At().x, crateLeft) << "behind the crate";
        engine::Input::SetKey(KeyCode::LeftArrow, false);
        engine::Input::SetKey(KeyCode::RightArrow, true);
        RunFor(1.0f);
        EXPECT_GT(Object(crate.name)->position().x - 0.49f, crateLeft + 1.0f) << "pushed back out";
        engine::Input::Reset();
    }
}

}  // namespace
}  // namespace starlock::test
