/*
 * Starts one endless yoyo tween; endPos is read once here, so moving that transform later doesn't
 * change the path.
 */
#include "mechanisms/AutoMovePlatform.hpp"

#include "engine/Tween.hpp"

namespace starlock {

void AutoMovePlatform::Start() {
    if (!endPos) return;
    engine::Tween::Move(transform(), endPos->position(), durationTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delayTime);
}

}  // namespace starlock
