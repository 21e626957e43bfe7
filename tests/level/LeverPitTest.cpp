// The real Level_6: its bridge pit is the lever puzzle's second beat, so a player who has not
// pushed lever B must not get across it by jumping, neither with a run-up from the floor before it
// nor from the step inside it (an older pit was narrow enough to jump, and its lever was decoration).

#include <gtest/gtest.h>

#include "engine/Input.hpp"
#include "engine/Transform.hpp"
#include "framework/LoadingSceneManager.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class LeverPitTest : public GameFixture {
protected:
    void TearDown() override {
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    engine::Vector3 At() const { return Player()->transform()->position(); }
};

TEST_F(LeverPitTest, WithoutItsBridgeTheLeverPitCannotBeJumped) {
    struct TakeOff {
        float x, y;    // where the player stands first
        float jumpAt;  // the run's x at which the jump key goes down (the brink is at 4.5, the step's at 5.7)
        const char* from;
    };
    const TakeOff takeOffs[] = {
        {2.3f, -3.77f, 4.3f, "the floor before the pit, at full speed"},
        {2.3f, -3.77f, 4.6f, "the floor before the pit, jumping late off its brink"},
        {4.9f, -5.27f, 5.5f, "the step inside the pit"},
    };
    for (const TakeOff& t : takeOffs) {
        SCOPED_TRACE(t.from);
        Fresh();
        LoadingSceneManager::ResetForTests();
        UseGameBuildList();
        LoadBuildScene("Level_6");
        RunFor(1.5f);  // the vortex
        Player()->transform()->SetPosition({t.x, t.y, 0});
        RunFor(0.5f);
        engine::Input::SetKey(engine::KeyCode::RightArrow, true);
        for (int frame = 0; frame < 120 && At().x < t.jumpAt; ++frame) Step();
        engine::Input::SetKey(engine::KeyCode::UpArrow, true);
        RunFor(0.45f);  // a full jump
        engine::Input::SetKey(engine::KeyCode::UpArrow, false);
        RunFor(1.5f);  // still running right, against the pit's far wall
        EXPECT_LT(At().y, -5.0f) << "across the pit at x " << At().x << ", y " << At().y;
        EXPECT_LT(At().x, 9.8f) << "past the pit's far wall";
        engine::Input::Reset();
    }
}

}  // namespace
}  // namespace starlock::test
