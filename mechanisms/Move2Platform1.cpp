/*
 * Picks a pair of destinations each frame, so the platforms reverse even in mid-slide once a lever
 * leaves its required side.
 */
#include "mechanisms/Move2Platform1.hpp"

#include "mechanisms/LeverRead.hpp"
#include "mechanisms/Slide.hpp"

namespace starlock {

// The start positions are stored before Update moves anything, as the way back depends on them.
void Move2Platform1::Start() {
    if (platform1) tranPlatforn1 = platform1->position();
    if (platform2) tranPlatform2 = platform2->position();
}

void Move2Platform1::Update() {
    const bool open = IsTurnedPositive(canGat1) && IsTurnedNegative(canGat2) && IsTurnedPositive(canGat3);
    if (open) {
        SlideTowards(platform1, pos1.Get(), speed);
        SlideTowards(platform2, pos2.Get(), speed);
    } else {
        SlideTowards(platform1, tranPlatforn1, speed);
        SlideTowards(platform2, tranPlatform2, speed);
    }
}

}  // namespace starlock
