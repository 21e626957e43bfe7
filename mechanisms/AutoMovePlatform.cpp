/*
 * Hands the whole back-and-forth motion to one endless tween.
 */
#include "mechanisms/AutoMovePlatform.hpp"

#include "engine/Tween.hpp"
#include "mechanisms/Timing.hpp"

namespace starlock {

void AutoMovePlatform::Start() {
    if (!endPos) return;
    // endPos is read once here, so moving it later does not shift the path.
    engine::Tween::Move(transform(), endPos->position(), Seconds(durationTime))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(Seconds(delayTime));
}

}  // namespace starlock
