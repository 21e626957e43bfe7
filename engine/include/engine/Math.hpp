/*
 * Plain float arithmetic on small value types that hold no shared state; apart from the compound
 * assignments and the velocity passed to SmoothDamp, operations return a new value and leave their
 * inputs alone. The clamped blends of vectors and colours go through Mathf::Clamp01, so a t
 * outside 0..1 lands on an end. Angles are passed in degrees and turned into radians only around
 * the trigonometric calls. Rotations are built from angles, combined by multiplication, applied to
 * a Vector3 and read back as angles, and the reading back depends on the same z, x, y order that
 * the building uses.
 */
#pragma once
/// Small value types for positions, rotations and colours, in world units and degrees.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

/// Helpers over float in the style game code expects.
struct Mathf {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The upper bound is applied last, so hi wins if lo is greater than hi. A NaN passes through
    // unchanged, because both comparisons with it are false.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// a + b held at the ends of int's range instead of wrapping round: counts and money read
    /// from a store may already sit at the largest int.
    static int SaturatingAdd(int a, int b) {
        int sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        // Addition can overflow only when both operands have the same sign, so the sign of b alone
        // tells which end was crossed: the largest int plus 1 stays there, and the smallest plus
        // -1 stays at the smallest.
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    static float MoveTowards(float cur, float target, float maxDelta) {
        // Returning target itself ends the approach exactly, without stepping past it: from 2
        // towards 10 by 3 gives 5, 8, then 10.
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude but has a floor of 8e-6, which takes over
        // below a magnitude of 8. Around 1000 it is about 0.001. Two equal infinities compare
        // false, because their difference is NaN.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
    }
    /// Wraps an angle in degrees into (-180, 180].
    static float DeltaAngle(float current, float target) {
        // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction
        // is enough. From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes
        // 180.
        float d = std::fmod(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
    static bool IsFinite(float v) { return std::isfinite(v); }
    /// Critically damped approach of `current` to `target` (a spring that never overshoots):
    /// about `smoothTime` seconds to get there, with `velocity` carried between calls. A step of
    /// 0 seconds changes nothing; a smoothTime of 0 counts as a tiny positive one.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        // The negated test also catches a NaN deltaTime. Velocity is left as it was on this path.
        if (!(deltaTime > 0) || !std::isfinite(target) || !std::isfinite(current)) return current;
        // A non-finite velocity would otherwise carry over into the position and into later calls.
        if (!std::isfinite(velocity)) velocity = 0;
        smoothTime = std::isfinite(smoothTime) ? std::max(0.0001f, smoothTime) : 0.0001f;
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // A rational approximation of exp(-x). For positive x it stays between 0 and 1, so a long
        // frame damps harder instead of blowing up.
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = current - target;
        // This must read the old velocity, before the next line replaces it. From 0 to 10 at rest,
        // with smoothTime 1 and deltaTime 0.1: omega is 2, decay about 0.819, temp -2, the new
        // velocity about 3.28 and the new position about 0.17.
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float out = target + (change + temp) * decay;
        if ((target - current > 0.0f) == (out > target)) {  // never past the target
            out = target;
            // Dropping the speed on arrival keeps the next call from starting with motion that
            // would carry it past the target.
            velocity = 0;
        }
        return out;
    }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of components with no tolerance, so results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with the squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 give the zero vector instead of a division by almost nothing, so
        // callers can't count on a result of length 1.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d = target - cur;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at the
        // target, and the step below would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        // From (0, 0) towards (3, 4) by 2, the distance is 5 and the result is (1.2, 1.6).
        return cur + d / m * maxDelta;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like a game engine's
    // Drops z without a cast, so a Vector3 handed to a function that takes Vector2 is measured or
    // moved in the xy plane only.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    // Multiplies component by component; it is neither a dot nor a cross product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

/// A unit quaternion. The game mostly turns about z; the Euler helpers speak degrees.
struct Quaternion {
    // The default w of 1 makes a default quaternion the identity. Nothing here enforces unit
    // length on components passed in directly, yet rotating a vector and Inverse depend on it.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares components, so q and -q are unequal although they are the same rotation; Angle
    // treats them as equal.
    constexpr bool operator==(const Quaternion&) const = default;
    static constexpr Quaternion identity() { return {}; }
    /// Rotation about z by `degrees` (counter-clockwise).
    static Quaternion EulerZ(float degrees) {
        // Quaternions store half the angle: 90 degrees gives z and w of about 0.7071 each.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        return {0, 0, std::sin(h), std::cos(h)};
    }
    /// Rotation from Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float ex, float ey, float ez) {
        Quaternion qx = AxisAngle({1, 0, 0}, ex), qy = AxisAngle({0, 1, 0}, ey),
                   qz = AxisAngle({0, 0, 1}, ez);
        // The rightmost factor acts first, so z turns before x and x before y. eulerAngles inverts
        // exactly this order, and the two must change together.
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AxisAngle(Vector3 axis, float degrees) {
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        // The axis may have any length above the 1e-5 cutoff of normalized().
        Vector3 a = axis.normalized();
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // The product applies q first and then this rotation, so swapping the operands generally
    // changes the result.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(u x v) + 2 u x (u x v)
        Vector3 u{x, y, z};
        // Turning (1, 0, 0) by 90 degrees about z: t is (0, 1.414, 0), t * w adds (0, 1, 0), and
        // the last cross product adds (-1, 0, 0), giving (0, 1, 0).
        Vector3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // The conjugate, which equals the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // An all-zero quaternion has no direction to keep, so it becomes the identity.
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    /// The turn about z in degrees, in (-180, 180].
    float EulerZDegrees() const {
        // Project onto the z axis: exact for pure z turns, a good reading for near-2D ones.
        float siny = 2.0f * (w * z + x * y);
        float cosy = 1.0f - 2.0f * (y * y + z * z);
        // For a pure z turn the two terms are the sine and cosine of the full angle, so
        // EulerZ(270) reads back as -90.
        return std::atan2(siny, cosy) * Mathf::Rad2Deg;
    }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // The absolute value makes q and -q count as one rotation, which keeps the result within 0
        // to 180 degrees.
        float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        // Rounding can push the dot product slightly above 1, where acos would return NaN.
        return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
    }

private:
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

inline Vector3 Quaternion::eulerAngles() const {
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign, so -90 needs a full turn added to become 270.
        return d < 0 ? d + 360.0f : d;
    };
    // Inverse of Euler(): y * x * z order.
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can put the sine just outside -1..1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    // asin covers only -90 to 90, so a steeper x turn comes back as another triple for the same
    // rotation: Euler(100, 0, 0) reads as about (80, 180, 180).
    float ex = std::asin(sinx);
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

/// An RGBA colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        // Alpha is blended like the other channels, without premultiplying. Halfway from white()
        // to clear() is 0.5 in all four, so the colour darkens as it fades; to fade without
        // darkening, blend to the same colour with alpha 0.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

/// A 32-bit set of physics layers.
struct LayerMask {
    // All bits are set by default, so a mask written as {} accepts every layer.
    unsigned value = 0xFFFFFFFFu;
    // The range test must come first, because shifting by a negative count or by 32 or more is
    // undefined. With value 5 (bits 0 and 2), layer 2 is in the set and layer 1 is not.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
