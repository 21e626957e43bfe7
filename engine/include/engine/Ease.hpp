#pragma once
/// Easing curves: how a tween spreads its change over its duration.
///
/// Every curve maps 0 to 0 and 1 to 1. The Back curves overshoot (below 0 or above 1) by the
/// usual amount of 1.70158, the Elastic curves ring around the end, the Bounce curves bounce.
///
/// The default of every tween is OutQuad: it starts at full speed and settles gently, which
/// reads well for objects that are sent somewhere (platforms, doors, flying coins) and never
/// leaves the range between the start and the end value. Tweens that need another curve say so.

namespace engine {

/// The easing curves. Names follow the usual In (slow start), Out (slow end), InOut (both).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve every tween uses unless SetEase() says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// How far the Back curves overshoot.
inline constexpr float kBackOvershoot = 1.70158f;

/// The eased fraction for `t` in 0..1 (values outside are clamped). Exactly 0 at t = 0 and
/// exactly 1 at t = 1 for every curve.
float Evaluate(Ease ease, float t);
/// The curve's name as written in this header ("OutQuad").
const char* ToString(Ease ease);

}  // namespace engine
