#include "mechanisms/MoveLever.hpp"

#include <algorithm>

#include "engine/Tween.hpp"
#include "mechanisms/LeverRead.hpp"

namespace starlock {

void MoveLever::Update() {
    if (!Rope || !pos1 || !pos2) return;
    const bool up = IsTurnedPositive(transform());
    // One tween per change of side reaches the end in `time` seconds.
    if (_aimed && up == _up) return;
    _aimed = true;
    _up = up;
    _move.Kill();
    _move = engine::Tween::Move(Rope, (up ? pos2 : pos1)->position(), static_cast<float>(time));
}

}  // namespace starlock
