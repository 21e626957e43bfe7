#include "hazards/BulletUp.hpp"

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "hazards/ContentMgr.hpp"
#include "hazards/ProjectileHit.hpp"

namespace starlock {

using namespace engine;

void BulletUp::Awake() {
    _body = GetComponent<Rigidbody2D>();
    _pool = ProjectileHit::FindPool();
}

void BulletUp::OnEnable() {
    _left = lifetime;
    _spent = false;
    // A copy used again starts still: it must not keep the fall of its last flight.
    if (Rigidbody2D* body = _body.Get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

void BulletUp::FixedUpdate() {
    if (_spent) return;
    if (lifetime > 0) {
        _left -= Time::deltaTime;
        if (_left <= 0) {
            _spent = true;
            ProjectileHit::End(gameObject(), _pool.Get());
            return;
        }
    }
    if (Rigidbody2D* body = _body.Get()) {
        body->SetVelocity({speed, body->velocity().x});
        body->SetAngularVelocity(rotationSpeed);
    }
}

void BulletUp::OnTriggerEnter2D(Collider2D* other) {
    if (_spent) return;
    if (!ProjectileHit::Apply(gameObject(), other, damageToGive, bloodEffect, /*wallLayer=*/false)) return;
    _spent = true;
    ProjectileHit::End(gameObject(), _pool.Get());
}

}  // namespace starlock
