#pragma once
/// The calendar clock that timed rewards and life recovery read. Windowed runs read the real
/// clock; headless runs read a fixed epoch plus real time since start, so runs repeat exactly.
/// Tests may set it.

#include <optional>

namespace engine {

class WallClock final {
public:
    WallClock() = delete;

    /// The epoch headless runs start from (2024-01-01 00:00:00 UTC).
    static constexpr double kHeadlessEpoch = 1704067200.0;

    /// Seconds since 1970-01-01 UTC: the value set for tests if any; otherwise, in a headless
    /// engine, kHeadlessEpoch + Time::realtimeSinceStartup; otherwise the system clock.
    static double NowSeconds();

    /// Pins the clock to `seconds` (tests); nullopt goes back to the normal clock.
    static void Set(std::optional<double> seconds);
    /// Moves a pinned clock by `seconds` (negative = set back). Pins it first if it was not.
    static void Advance(double seconds);
    /// Whether the clock is pinned.
    static bool IsSet();
};

}  // namespace engine
