// The real Level_8's three-lever lock: the code is the first and third lever pushed over from
// their right, the middle one left as it rests. A pushed lever must stay pushed when the player
// walks on over it from its left (on the way from the sign to the gate); leaning at 40 degrees,
// the player wedged under its handle and set it back, and the gate stayed shut.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Input.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/LeverRead.hpp"
#include "support/GameFixture.hpp"

namespace starlock::test {
namespace {

class LeverLockTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseGameBuildList();
    }
    static bool Pushed(const char* lever) { return IsTurnedPositive(FindAny(lever)->transform()); }
    float X() const { return Player()->transform()->position().x; }
    /// Walks towards `targetX` until there, stopped for half a second, or 4 s have passed;
    /// jumps once when within a step of `hopX` (a lever in the way).
    void WalkTo(float targetX, float hopX = NAN) {
        const bool right = targetX > X();
        const engine::KeyCode key = right ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow;
        engine::Input::SetKey(key, true);
        bool hopped = std::isnan(hopX);
        int jumpFrames = 0, stopped = 0;
        float last = X();
        for (int frame = 0; frame < 4 * 60 && stopped < 30 && (right ? X() < targetX : X() > targetX);
             ++frame) {
            if (!hopped && std::fabs(X() - hopX) < 1.1f) {
                hopped = true;
                jumpFrames = 6;
            }
            engine::Input::SetKey(engine::KeyCode::UpArrow, jumpFrames > 0);
            if (jumpFrames > 0) --jumpFrames;
            Frame();
            stopped = std::fabs(X() - last) < 0.01f ? stopped + 1 : 0;
            last = X();
        }
        engine::Input::SetKey(engine::KeyCode::UpArrow, false);
        engine::Input::SetKey(key, false);
        RunFor(0.5f);
    }
};

TEST_F(LeverLockTest, APushedLeverStaysPushedWhenWalkedOverFromItsLeftAndTheCodeOpensTheGate) {
    LoadBuildScene("Level_8");
    RunFor(1.5f);  // the vortex
    // Down the chute into the mine, hopped over the first lever: now right of it.
    Player()->transform()->SetPosition({23.3f, -4.1f, 0});
    RunFor(0.5f);
    const float gateClosedY = FindAny("gateDown")->transform()->position().y;

    WalkTo(21.0f);  // into the first lever from its right
    ASSERT_TRUE(Pushed("lock1"));
    WalkTo(20.0f, 22.5f);  // hopped back over it, to the left (the sign, the way in)
    ASSERT_TRUE(Pushed("lock1"));

    // Then on towards the gate: walking into the pushed lever from its left.
    WalkTo(24.0f);
    ASSERT_TRUE(Pushed("lock1")) << "walking over the pushed first lever from its left set it back";
    EXPECT_GT(X(), 23.5f) << "the pushed first lever blocks the way";

    // The rest of the code: the middle one hopped, the third pushed from its right.
    WalkTo(26.3f, 25.0f);
    WalkTo(29.0f, 27.5f);
    WalkTo(27.0f);
    EXPECT_TRUE(Pushed("lock1"));
    EXPECT_FALSE(Pushed("lock2"));
    EXPECT_TRUE(Pushed("lock3"));
    WalkTo(29.6f);
    RunFor(2.0f);
    EXPECT_LT(FindAny("gateDown")->transform()->position().y, gateClosedY - 1.0f) << "the gate opened";
    WalkTo(32.0f);
    EXPECT_GT(X(), 31.5f) << "through the open gate";
}

}  // namespace
}  // namespace starlock::test
