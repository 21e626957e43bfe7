/*
 * Gives the current time in seconds, taken from a pinned value first, then from a fixed epoch plus
 * run time when headless, and otherwise from the system clock.
 */
#include "engine/WallClock.hpp"

#include <chrono>

#include "engine/Engine.hpp"
#include "engine/Time.hpp"

namespace engine {

namespace {
std::optional<double> g_pinned;
}

double WallClock::NowSeconds() {
    if (g_pinned) return *g_pinned;
    if (Engine* e = Engine::Current(); e && e->headless()) return kHeadlessEpoch + Time::realtimeSinceStartup;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Set(std::optional<double> seconds) {
    g_pinned = seconds;
}

void WallClock::Advance(double seconds) {
    // Pins the clock even if it was running, so it then stands still.
    g_pinned = NowSeconds() + seconds;
}

bool WallClock::IsSet() {
    return g_pinned.has_value();
}

}  // namespace engine
