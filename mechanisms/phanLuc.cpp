/*
 * Overwrites the velocity of the body behind an entering or staying collider.
 */
#include "mechanisms/phanLuc.hpp"

#include "engine/GameObject.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

using namespace engine;

void phanLuc::Lift(Collider2D* other) {
    Rigidbody2D* body = other ? other->attachedRigidbody() : nullptr;
    if (!body || body->gameObject()->IsDestroying()) return;
    // The velocity is replaced, not added to, so repeated calls hold 3 units per second.
    body->SetVelocity({0, kLiftSpeed});
}

void phanLuc::OnTriggerEnter2D(Collider2D* other) {
    Lift(other);
}

void phanLuc::OnTriggerStay2D(Collider2D* other) {
    Lift(other);
}

}  // namespace starlock
