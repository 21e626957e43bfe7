#include "mechanisms/ButtonRotate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Tween.hpp"

namespace starlock {

void ButtonRotate::TurnTo(engine::Transform* t, engine::Vector3 angles, engine::Tweener& slot) {
    slot.Kill();
    if (!t) return;
    slot = engine::Tween::Rotate(t, angles, time, engine::RotateMode::Fast).SetEase(engine::Ease::Linear);
}

void ButtonRotate::Update() {
    // The targets are sent again only when the button changes: one turn per change reaches its
    // angles in exactly `time`, where a fresh tween every frame would only creep towards them.
    if (_aimed && _aimedPressed == ressortdown) return;
    _aimed = true;
    _aimedPressed = ressortdown;
    TurnTo(target1, ressortdown ? end : start, _turn1);
    TurnTo(target2, ressortdown ? engine::Vector3{0, 0, 180} : start, _turn2);
}

}  // namespace starlock
