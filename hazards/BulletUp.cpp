/*
 * Sets velocity and spin each physics step, while a ProjectileFlight tracks lifetime and hits.
 */
#include "hazards/BulletUp.hpp"

#include "engine/GameObject.hpp"
#include "hazards/ProjectileHit.hpp"

namespace starlock {

using namespace engine;

void BulletUp::Awake() {
    _flight.Bind(gameObject());
}

void BulletUp::OnEnable() {
    _flight.Restart(lifetime);
}

void BulletUp::FixedUpdate() {
    if (Rigidbody2D* body = _flight.Step(gameObject(), lifetime)) {
        // At speed 30, a body starting at rest gets (30, 0), then (30, 30).
        body->SetVelocity({speed, body->velocity().x});
        body->SetAngularVelocity(rotationSpeed);
    }
}

void BulletUp::OnTriggerEnter2D(Collider2D* other) {
    _flight.Hit(gameObject(), other, damageToGive, bloodEffect, /*wallLayer=*/false);
}

}  // namespace starlock
