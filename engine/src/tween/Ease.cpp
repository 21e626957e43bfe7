/*
 * Turns the progress of a tween, 0 to 1, into the eased fraction of the way to its end value, and
 * gives each curve a printable name. Evaluate settles progress at or beyond the two ends itself
 * and hands the rest to Curve, so the formulas there see just 0 < t < 1. Nothing is kept between
 * calls. The back and elastic curves may leave the range 0..1 on the way, so a caller must not
 * take the result for a clamped fraction.
 */
#include "engine/Ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas that meet at height 1. n is d squared (2.75 * 2.75 = 7.5625), so the first one
// reaches 1 at t = 1/d; each later one is centred on the value it subtracts and bottoms out at the
// constant it adds. For t = 0.5 the second applies: 0.5 - 0.5455 = -0.0455, squared times n is
// 0.0156, plus 0.75 gives 0.7656. Changing n, d or one constant alone tears the joins apart.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    // c3 - c1 is what InBack yields at t = 1, so c3 has to stay c1 + 1 for the curve to end at 1.
    constexpr float c3 = c1 + 1;
    // Sets the elastic swing: with 10t inside the sine, c4 makes one full wave last 0.3 of the
    // progress; c5 is used with 20t, which makes it 0.225.
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The first half is the In curve at double speed and half height, the second its
            // mirror image: 0.25 gives 0.125 and 0.75 gives 0.875. The leading factor doubles with
            // each higher power (2, 4, 8, 16) so that the halves still meet at 0.5.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        // The expo curves are scaled to meet 0 and 1 exactly; the plain 2^(10t - 10) would jump
        // by a thousandth of the distance at the start (a visible hop on long moves).
        case Ease::InExpo:
            return (std::pow(2.0f, 10 * t) - 1) / 1023;
        case Ease::OutExpo:
            return 1 - (std::pow(2.0f, 10 * (1 - t)) - 1) / 1023;
        case Ease::InOutExpo:
            // Both halves give 1023 / 2046 = 0.5 at the middle.
            return t < 0.5f ? (std::pow(2.0f, 20 * t) - 1) / 2046
                            : 1 - (std::pow(2.0f, 20 * (1 - t)) - 1) / 2046;
        case Ease::InCirc:
            // The circle formulas need t within 0..1; outside it the root would be taken of a
            // negative number and give NaN.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            // The phase 10.75 puts the sine at -1 when t = 1, so the curve arrives at exactly the
            // top of a wave.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the whole bounce at double speed: t = 0.25 gives (1 - OutBounce(0.5))
            // / 2 = 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached just for a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace

// The first test is written as a negation so that NaN, which fails every comparison, also yields
// 0.
float Evaluate(Ease ease, float t) {
    // The end points are exact for every curve, whatever the rounding of the formulas: tweens
    // land on their end value and loops start on their start value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

// Returns string literals, so the caller frees nothing; a value with no case gives "?". A new
// curve needs a case both here and in Curve.
const char* ToString(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "?";
}

}  // namespace engine
