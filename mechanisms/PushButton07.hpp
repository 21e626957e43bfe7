#pragma once

#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The slow-release button: pressed like PushButton05 but not counting. Its platform slides
/// like PushButton03's, and goes on towards `EndPoint` for 0.5 s after a presser leaves.
class PushButton07 final : public PushButtonBase {
public:
    static void Describe(engine::Fields<PushButton07>& f) {
        DescribeFrames(f);
        f("ressortdown", &PushButton07::ressortdown)
            .State()
            .Doc("pressed; read every frame by what the button drives");
        DescribeSlide(f);
    }
    PushButton07()
        : PushButtonBase({.type = "PushButton07",
                          .who = Pressers::Heavy,
                          .counting = false,
                          .slides = true,
                          .exitClearsFlag = false}) {}

    static constexpr float kReleaseDelay = 0.5f;

    /// Waits 0.5 s of game time, then clears the pressed flag (even if someone pressed again).
    engine::Coroutine WaitTime();

protected:
    void Release() override;
};

}  // namespace starlock
