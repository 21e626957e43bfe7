/*
 * Reduces a lever's angle to a side and plays a sound when that side flips. The last definite side
 * is kept while the lever crosses the dead zone.
 */
#include "mechanisms/LeverSounds.hpp"

#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

int LeverSounds::Side() const {
    // World angle in (-180, 180]: counter-clockwise is positive, as the mechanisms read a lever.
    float angle = transform()->eulerAngles().z;
    // 350 degrees becomes -10, which reads as -1 with deadAngle 3.
    if (angle > 180) angle -= 360;
    if (angle > deadAngle) return 1;
    if (angle < -deadAngle) return -1;
    return 0;
}

void LeverSounds::Start() {
    _side = Side();
}

void LeverSounds::Update() {
    if (Time::deltaTime <= 0) return;
    const int side = Side();
    if (side == 0 || side == _side) return;
    // A lever that started upright has its first lean recorded silently.
    const bool wentOver = _side != 0;
    _side = side;
    if (!wentOver || overSound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(overSound);
}

}  // namespace starlock
