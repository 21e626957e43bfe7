/*
 * Puts two independent slides behind one lever check; a lever at exactly zero counts as off.
 */
#include "mechanisms/Move2Platform.hpp"

#include "mechanisms/LeverRead.hpp"
#include "mechanisms/Slide.hpp"

namespace starlock {

void Move2Platform::Update() {
    if (!IsTurnedPositive(transform())) return;
    SlideTowards(platform1, pos1.Get(), speed);
    SlideTowards(platform2, pos2.Get(), speed);
}

}  // namespace starlock
