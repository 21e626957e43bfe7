#pragma once
/// A length of time kept in whole milliseconds, as the countdown and the level results show it.

#include <cmath>
#include <cstdint>

#include "engine/Fields.hpp"

namespace starlock {

/// A signed duration in whole milliseconds.
struct TimeSpan final {
    /// Total length in milliseconds (negative once a countdown has run past zero).
    int totalMilliseconds = 0;

    static void Describe(engine::Fields<TimeSpan>& f) {
        f("totalMilliseconds", &TimeSpan::totalMilliseconds)
            .Unit("ms")
            .Doc("total length (negative once a countdown has run past zero)");
    }

    /// `seconds` rounded to the nearest millisecond (halves away from zero); saturates at the int range.
    static TimeSpan FromSeconds(double seconds) {
        double ms = std::round(seconds * 1000.0);
        if (!std::isfinite(ms)) ms = 0;
        if (ms > 2147483647.0) ms = 2147483647.0;
        if (ms < -2147483647.0) ms = -2147483647.0;
        return TimeSpan{static_cast<int>(ms)};
    }
    /// The whole length in seconds.
    double TotalSeconds() const { return totalMilliseconds / 1000.0; }
    /// The minutes part, 0..59 (hours are not part of it), with the sign of the span.
    int Minutes() const { return (totalMilliseconds / 60000) % 60; }
    /// The seconds part, 0..59, with the sign of the span.
    int Seconds() const { return (totalMilliseconds / 1000) % 60; }
    bool operator==(const TimeSpan&) const = default;
};

}  // namespace starlock
