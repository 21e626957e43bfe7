/*
 * Keeps a wall-clock deadline and derives the remaining seconds from it, so the countdown doesn't
 * add up frame times.
 */
#include "meta/TimeReward.hpp"

#include "engine/WallClock.hpp"

namespace starlock {

using namespace engine;

void TimeReward::ResetTime() {
    startTime = WallClock::NowSeconds() + kTimeReward * 60.0;
    timeCountDown = startTime - WallClock::NowSeconds();
}

void TimeReward::OnEnable() {
    ResetTime();
}

void TimeReward::Update() {
    timeCountDown = startTime - WallClock::NowSeconds();
}

}  // namespace starlock
