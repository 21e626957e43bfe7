/*
 * Hands its own transform to one endless tween at the start; no per-frame code follows.
 */
#include "mechanisms/IteamLac.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"

namespace starlock {

using namespace engine;

void IteamLac::Start() {
    // Written as a negation so that NaN is refused too.
    if (!(durationTime > 0)) {
        Log::Warning("IteamLac on " + gameObject()->name + ": durationTime must be above 0");
        return;
    }
    Tween::Rotate(transform(), {0, 0, angle}, durationTime, RotateMode::Fast)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace starlock
