#include "mechanisms/CrateSounds.hpp"

#include <cmath>

#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

namespace {
void PlayCrateSound(const std::string& sound) {
    if (sound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(sound);
}
}  // namespace

void CrateSounds::Start() {
    _body = GetComponent<Rigidbody2D>();
    _still = restTime;  // a crate that starts out pushed is heard at once
}

void CrateSounds::Update() {
    const float dt = Time::deltaTime;
    Rigidbody2D* body = _body.Get();
    if (dt <= 0 || !body) return;
    const Vector2 v = body->velocity();
    const bool resting = std::fabs(v.y) < slideSpeed;
    if (std::fabs(v.x) > slideSpeed && resting) {
        if (!_sliding && _still >= restTime) PlayCrateSound(slideSound);
        _sliding = true;
        _still = 0;
        return;
    }
    if (std::fabs(v.x) <= slideSpeed) {
        _still += dt;
        if (_still >= restTime) _sliding = false;
    }
}

void CrateSounds::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.contacts.empty()) return;
    // The normal points from what it touches toward it: up when it comes down on something.
    const Vector2 normal = collision.contacts.front().normal;
    if (normal.y < 0.7f) return;
    const Vector2 rv = collision.relativeVelocity;
    if (std::fabs(rv.x * normal.x + rv.y * normal.y) >= landSpeed) PlayCrateSound(landSound);
}

}  // namespace starlock
