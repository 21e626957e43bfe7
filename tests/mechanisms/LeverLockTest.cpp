// The real Level_8's three-lever lock: the code is the first and third lever pushed over from
// their right, the middle one left standing as it rests. The levers stand along a gallery and
// each can be pushed either way, so a lever pushed by mistake is pushed back from its other side
// (before, the levers fell flat once pushed, and a pushed middle lever shut the gate for good).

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
    /// jumps once when within a step of `hopX` (a lever in the way), holding the key
    /// `hopFrames` frames.
    void WalkTo(float targetX, float hopX = NAN, int hopFrames = 6) {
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
                jumpFrames = hopFrames;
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

TEST_F(LeverLockTest, AMiddleLeverPushedByMistakeIsPushedBackFromItsLeftAndTheCodeOpensTheGate) {
    LoadBuildScene("Level_8");
    RunFor(1.5f);  // the vortex
    // Up the step onto the gallery, right of the third lever.
    Player()->transform()->SetPosition({32.6f, -4.3f, 0});
    RunFor(0.5f);
    const float gateClosedY = FindAny("gateDown")->transform()->position().y;

    WalkTo(30.0f);  // into the third lever from its right
    ASSERT_TRUE(Pushed("lock3"));
    WalkTo(28.9f, 31.3f, 12);  // hopped over it
    WalkTo(27.0f);             // and on into the middle lever: the mistake
    ASSERT_TRUE(Pushed("lock2"));
    RunFor(1.0f);
    EXPECT_NEAR(FindAny("gateDown")->transform()->position().y, gateClosedY, 0.01f)
        << "a wrong code opened the gate";

    WalkTo(26.0f, 27.9f, 12);  // hopped to its left
    WalkTo(28.5f);             // and pushed back from there
    EXPECT_FALSE(Pushed("lock2")) << "the middle lever could not be set back";
    EXPECT_TRUE(Pushed("lock3"));

    WalkTo(22.0f);  // the first lever pushed from its right
    EXPECT_TRUE(Pushed("lock1"));
    EXPECT_FALSE(Pushed("lock2"));
    EXPECT_TRUE(Pushed("lock3"));
    RunFor(2.0f);
    EXPECT_LT(FindAny("gateDown")->transform()->position().y, gateClosedY - 1.0f) << "the gate opened";
}

}  // namespace
}  // namespace starlock::test
