#include "hazards/LaseTweenning.hpp"

#include <cmath>

#include "engine/Ease.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Tween.hpp"

namespace starlock {

using namespace engine;

void LaseTweenning::Start() {
    Transform* t = target.Get();
    if (!t) {
        Log::Warning("LaseTweenning on '" + transform()->Path() + "' has no target to turn");
        return;
    }
    t->SetEulerAngles(start);
    if (!(time > 0)) {
        // A sweep of no duration would turn back and forth within one frame for ever.
        Log::Warning("LaseTweenning on '" + transform()->Path() +
                     "' has no sweep time, so its target stays at start");
        return;
    }
    Tween::Rotate(t, end, time).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetTarget(gameObject());
}

}  // namespace starlock
