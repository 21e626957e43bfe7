/*
 * Checks the easing curves as plain functions from a fraction of time to a fraction of progress,
 * with no engine running. One test sweeps the whole range of curves for exact end values and
 * clamping, and a table compares chosen points with values worked out by hand. The rest cover what
 * such points can miss: overshoot, jumps near the ends and the default curve.
 */
#include "engine/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The sweep relies on Linear being the first enumerator and InOutBounce the last, without
    // gaps; a curve added after InOutBounce would not be tested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(ToString(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Outside 0..1 the fraction is clamped.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f);
        // NaN fails every ordered comparison, so a simple clamp can let it through; it has to
        // count as the start.
        EXPECT_EQ(Evaluate(ease, NAN), 0.0f);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

class EaseMidpointTest : public ::testing::TestWithParam<Point> {};

TEST_P(EaseMidpointTest, MatchesTheCurve) {
    const Point& p = GetParam();
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << ToString(p.ease) << " at " << p.t;
}

// OutBack at 0.5: 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2.
constexpr float kOutBackHalf = 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f;

// The expo values come from (2^(10t) - 1) / 1023: at 0.5 that is 31 / 1023, and the Out curve
// mirrors it as 1 - 31 / 1023 = 992 / 1023. InBack mirrors OutBack in the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseMidpointTest,
    ::testing::Values(Point{Ease::Linear, 0.5f, 0.5f}, Point{Ease::Linear, 0.25f, 0.25f},
                      Point{Ease::InQuad, 0.5f, 0.25f}, Point{Ease::OutQuad, 0.5f, 0.75f},
                      Point{Ease::OutQuad, 0.25f, 0.4375f}, Point{Ease::InOutQuad, 0.5f, 0.5f},
                      Point{Ease::InOutQuad, 0.25f, 0.125f}, Point{Ease::InOutQuad, 0.75f, 0.875f},
                      Point{Ease::InCubic, 0.5f, 0.125f}, Point{Ease::OutCubic, 0.5f, 0.875f},
                      Point{Ease::InOutCubic, 0.25f, 0.0625f}, Point{Ease::InOutCubic, 0.5f, 0.5f},
                      Point{Ease::InExpo, 0.5f, 31.0f / 1023}, Point{Ease::OutExpo, 0.5f, 992.0f / 1023},
                      Point{Ease::InOutExpo, 0.5f, 0.5f}, Point{Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
                      Point{Ease::OutSine, 0.5f, std::sqrt(0.5f)}, Point{Ease::InOutSine, 0.5f, 0.5f},
                      Point{Ease::OutBack, 0.5f, kOutBackHalf},
                      Point{Ease::InBack, 0.5f, 1.0f - kOutBackHalf}, Point{Ease::InOutBack, 0.5f, 0.5f}));

TEST(EaseTest, BackCurvesOvershootAndSettle) {
    float peak = 0;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    // The standard overshoot of 1.70158 peaks about 10% past the end.
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    // InBack dips below the start: 2.70158 * 0.027 - 1.70158 * 0.09 is about -0.08.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(EaseTest, ExpoCurvesHaveNoJumpAtTheirEnds) {
    // A plain 2^(10(t - 1)) would start near 0.001 and fail this limit.
    EXPECT_LT(Evaluate(Ease::InExpo, 1e-4f), 1e-5f);
    EXPECT_GT(Evaluate(Ease::OutExpo, 1 - 1e-4f), 1 - 1e-5f);
    EXPECT_LT(Evaluate(Ease::InOutExpo, 1e-4f), 1e-5f);
}

TEST(EaseTest, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
