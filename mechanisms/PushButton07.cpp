/*
 * Clears the pressed flag late; the base leaves it set because exitClearsFlag is false.
 */
#include "mechanisms/PushButton07.hpp"

namespace starlock {

void PushButton07::Release() {
    StartCoroutine(WaitTime(), "WaitTime");
}

engine::Coroutine PushButton07::WaitTime() {
    co_await engine::WaitForSeconds{kReleaseDelay};
    if (ressortdown) ressortdown = false;
}

}  // namespace starlock
