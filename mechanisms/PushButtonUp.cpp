/*
 * Slides the target every frame, towards pos1 while pressed and pos2 while released.
 */
#include "mechanisms/PushButtonUp.hpp"

namespace starlock {

void PushButtonUp::Update() {
    SlideTowards(target, ressortdown ? pos1.Get() : pos2.Get(), speed);
}

}  // namespace starlock
