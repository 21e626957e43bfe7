#include "mechanisms/PushButton06.hpp"

namespace starlock {

void PushButton06::Update() {
    if (!pushUP) return;
    PushButtonBase::SlideTowards(target, pushUP->ressortdown ? EndPoint.Get() : StartPoint.Get(), moveSpeed);
}

}  // namespace starlock
