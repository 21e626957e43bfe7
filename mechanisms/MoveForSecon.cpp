/*
 * Runs an endless coroutine that waits, then starts a move.
 */
#include "mechanisms/MoveForSecon.hpp"

#include "engine/Tween.hpp"
#include "mechanisms/Timing.hpp"

namespace starlock {

void MoveForSecon::Start() {
    StartCoroutine(Legs(), "MoveForSecon");
}

engine::Coroutine MoveForSecon::Legs() {
    for (;;) {
        // A missing point still uses up its wait, so the other point's moves come two delays
        // apart, 6 s at the default 3.
        for (engine::Transform* point : {point1.Get(), point2.Get()}) {
            co_await engine::WaitForSeconds{Seconds(timeDelay)};  // at least one frame
            if (target && point)
                engine::Tween::Move(target, point->position(), Seconds(static_cast<float>(timeMove)));
        }
    }
}

}  // namespace starlock
