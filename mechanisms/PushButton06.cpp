/*
 * Polls another button's pressed flag every frame, so it needs no press events.
 */
#include "mechanisms/PushButton06.hpp"

namespace starlock {

void PushButton06::Update() {
    if (!pushUP) return;
    SlideTowards(target, pushUP->ressortdown ? EndPoint.Get() : StartPoint.Get(), moveSpeed);
}

}  // namespace starlock
