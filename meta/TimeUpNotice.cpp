#include "meta/TimeUpNotice.hpp"

#include "engine/Objects.hpp"
#include "level/LevelManager.hpp"
#include "meta/ToastMgr.hpp"

namespace starlock {

void TimeUpNotice::Update() {
    // Found, not made: a scene without a level controller has no countdown to watch.
    const LevelManager* level = engine::FindObjectOfType<LevelManager>();
    if (!level) return;
    const bool left = level->time > 0;
    // A level that starts with its time already gone (a revive after 00:00) says nothing again.
    if (_looked && _timeLeft && !left && level->isGameRunning) ToastMgr::Show(message);
    _looked = true;
    _timeLeft = left;
}

}  // namespace starlock
