#include "mechanisms/PushButton.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Tween.hpp"

namespace starlock {

void PushButton::Send(engine::Transform* what, engine::Transform* to, float seconds) {
    if (!what || !to) return;
    // A new tween does not stop one under way on the same object: the newer one wins.
    engine::Tween::Move(what, to->position(), seconds);
}

void PushButton::Press() {
    Send(pushButton, btnPos2, durationPush);
    Send(platformMove1, pos2, durationPlatformMove);
    Send(platformMove2, pos4, durationPlatformMove);
}

void PushButton::Release() {
    Send(pushButton, btnPos1, durationPush);
    Send(platformMove1, pos1, durationPlatformMove);
    Send(platformMove2, pos3, durationPlatformMove);
}

}  // namespace starlock
