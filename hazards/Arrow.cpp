/*
 * Leaves lifetime and hits to a ProjectileFlight, which is bound once in Awake, restarted on every
 * enable and stepped in each physics step; velocity and spin are set only when that step returns a
 * body.
 */
#include "hazards/Arrow.hpp"

#include "engine/GameObject.hpp"
#include "hazards/ProjectileHit.hpp"

namespace starlock {

using namespace engine;

void Arrow::Awake() {
    _flight.Bind(gameObject());
}

void Arrow::OnEnable() {
    _flight.Restart(lifetime);
}

void Arrow::FixedUpdate() {
    if (Rigidbody2D* body = _flight.Step(gameObject(), lifetime)) {
        body->SetVelocity({rightDir ? speed : -speed, body->velocity().y});
        body->SetAngularVelocity(rotationSpeed);
    }
}

void Arrow::OnTriggerEnter2D(Collider2D* other) {
    _flight.Hit(gameObject(), other, damageToGive, bloodEffect, /*wallLayer=*/true);
}

}  // namespace starlock
