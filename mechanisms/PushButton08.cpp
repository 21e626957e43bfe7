/*
 * Starts a delayed tween of the platform on a press.
 */
#include "mechanisms/PushButton08.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Tween.hpp"

namespace starlock {

void PushButton08::Press() {
    // With either reference unset, a press moves nothing.
    if (!platform || !EndPoint) return;
    engine::Tween::Move(platform, EndPoint->position(), duration).SetDelay(delayTime);
}

}  // namespace starlock
