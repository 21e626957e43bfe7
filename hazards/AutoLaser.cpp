/*
 * Finds one sprite laser at start, then lets a single endless coroutine switch it off and on
 * between two waits.
 */
#include "hazards/AutoLaser.hpp"

#include "engine/Log.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void AutoLaser::Start() {
    GameObject* holder = Laser.Get();
    _laser = holder ? holder->GetComponentInChildren<SpriteLaser>(true) : nullptr;
    if (!_laser) {
        Log::Warning("AutoLaser on '" + transform()->Path() +
                     "' has no sprite laser under its Laser, so nothing blinks");
        return;
    }
    StartCoroutine(Auto(), "Auto");
}

Coroutine AutoLaser::Auto() {
    while (true) {
        co_await WaitForSeconds{time1};
        // Fetched again after each wait because the laser may have gone meanwhile; the cycle then
        // runs on without effect.
        if (SpriteLaser* laser = _laser.Get()) laser->SetLaserState(false);
        co_await WaitForSeconds{time2};
        if (SpriteLaser* laser = _laser.Get()) laser->SetLaserState(true);
    }
}

}  // namespace starlock
