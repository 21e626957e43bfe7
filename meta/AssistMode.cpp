/*
 * Checks the stored speed against kSpeeds, so 85 reads as 100.
 */
#include "meta/AssistMode.hpp"

namespace starlock {

int AssistMode::SpeedPercent() {
    const int stored = kSpeed.Get();
    for (int speed : kSpeeds)
        if (speed == stored) return speed;
    return 100;
}

}  // namespace starlock
