/*
 * Turns each press into a delayed tween, with negative or non-finite times taken as zero.
 */
#include "mechanisms/PushButton08.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Tween.hpp"

namespace starlock {

void PushButton08::Press() {
    if (!platform || !EndPoint) return;
    // std::max alone would let infinity through.
    const float seconds = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    const float delay = std::isfinite(delayTime) ? std::max(0.0f, delayTime) : 0.0f;
    engine::Tween::Move(platform, EndPoint->position(), seconds).SetDelay(delay);
}

}  // namespace starlock
