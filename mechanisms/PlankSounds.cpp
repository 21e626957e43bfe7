#include "mechanisms/PlankSounds.hpp"

#include <cmath>

#include "engine/Time.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

namespace {
void PlayPlankSound(const std::string& sound) {
    if (sound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot(sound);
}
}  // namespace

int PlankSounds::Holds() const {
    int holds = 0;
    if (const Platform* platform = _platform.Get())
        for (const Platform::BreakablePartInfo& part : platform->breakablePartsInfo)
            if (!part.isBroken) ++holds;
    if (const Joint2D* joint = _joint.Get(); joint && joint->enabled()) ++holds;
    if (const Rigidbody2D* body = _body.Get();
        body && _fixedBody && body->GetBodyType() != RigidbodyType2D::Dynamic)
        ++holds;
    return holds;
}

void PlankSounds::Start() {
    _platform = GetComponent<Platform>();
    _joint = GetComponent<Joint2D>();
    _body = GetComponent<Rigidbody2D>();
    _fixedBody = _body && _body->GetBodyType() != RigidbodyType2D::Dynamic;
    _holds = Holds();
}

void PlankSounds::Update() {
    const int holds = Holds();
    // Contacts are only made while the world steps, so a paused game has nothing pending here.
    if (holds < _holds || (_landed && holds > 0)) PlayPlankSound(creakSound);
    if (_dropped) PlayPlankSound(dropSound);
    _holds = holds;
    _landed = false;
    _dropped = false;
}

void PlankSounds::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.contacts.empty()) return;
    // The normal points from what it touches toward the plank: down when something lands on
    // it, up when the plank comes down on something.
    const Vector2 normal = collision.contacts.front().normal;
    const Vector2 rv = collision.relativeVelocity;
    if (std::fabs(rv.x * normal.x + rv.y * normal.y) < landSpeed) return;
    if (normal.y < -0.7f && _holds > 0) _landed = true;
    if (normal.y > 0.7f && _holds == 0) _dropped = true;
}

}  // namespace starlock
