#include "mechanisms/RotateByAngle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Tween.hpp"

namespace starlock {

void RotateByAngle::OnTriggerEnter2D(engine::Collider2D* other) {
    // The flaps open once and stay open, so the first step in is all that counts: staying in
    // the zone would only send them again to the same angles.
    if (_opening || !other || !other->gameObject()->CompareTag("Player")) return;
    _opening = true;
    if (trap1) engine::Tween::Rotate(trap1, {0, 0, -angle}, durationTime).SetDelay(delayTime);
    if (trap2) engine::Tween::Rotate(trap2, {0, 0, angle}, durationTime).SetDelay(delayTime);
}

}  // namespace starlock
