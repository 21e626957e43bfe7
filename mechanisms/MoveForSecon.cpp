/*
 * Runs one endless coroutine that alternates between waiting and starting a tween.
 */
#include "mechanisms/MoveForSecon.hpp"

#include "engine/Tween.hpp"

namespace starlock {

void MoveForSecon::Start() {
    StartCoroutine(Legs(), "MoveForSecon");
}

engine::Coroutine MoveForSecon::Legs() {
    for (;;) {
        for (engine::Transform* point : {point1.Get(), point2.Get()}) {
            co_await engine::WaitForSeconds{timeDelay};  // at least one frame
            // A missing point skips its tween but not its wait, so the rhythm holds.
            if (target && point) engine::Tween::Move(target, point->position(), static_cast<float>(timeMove));
        }
    }
}

}  // namespace starlock
