/*
 * Measures speed from the change of position between frames, and plays one sound as movement
 * begins and another once it has stayed slow long enough.
 */
#include "mechanisms/MoveSounds.hpp"

#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

namespace {
void Play(const std::string& sound) {
    if (sound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(sound);
}
}  // namespace

void MoveSounds::Start() {
    _last = transform()->position();
}

void MoveSounds::Update() {
    const float dt = Time::deltaTime;
    // Also keeps the division below from dividing by zero.
    if (dt <= 0) return;
    const Vector3 now = transform()->position();
    const float speed = (now - _last).magnitude() / dt;
    _last = now;
    if (speed > minSpeed) {
        // A fast frame restarts the rest count, so a brief halt doesn't end the move.
        _still = 0;
        if (!_moving) {
            _moving = true;
            Play(startSound);
        }
        return;
    }
    if (!_moving) return;
    _still += dt;
    if (_still >= restTime) {
        _moving = false;
        _still = 0;
        Play(stopSound);
    }
}

}  // namespace starlock
