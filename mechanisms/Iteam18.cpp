/*
 * Finds its own body if none is assigned, then switches up to two bodies to dynamic on a player
 * contact.
 */
#include "mechanisms/Iteam18.hpp"

#include "engine/GameObject.hpp"

namespace starlock {

using namespace engine;

void Iteam18::Awake() {
    if (!myBody) myBody = GetComponent<Rigidbody2D>();
}

void Iteam18::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (Rigidbody2D* body = myBody.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    // Checked separately, so one missing body doesn't hold back the other.
    if (Rigidbody2D* body = targetBody.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

}  // namespace starlock
