/*
 * Parents the player to this object on contact and releases it when contact ends. Both collision
 * callbacks filter through Rider, and they set and clear detachWhenCarrierGoes together with the
 * parent link.
 */
#include "mechanisms/SetParent.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Transform.hpp"

namespace starlock {

namespace {
engine::GameObject* Rider(const engine::Collision2D& collision) {
    // The touching collider's own object is preferred; the collision's object serves only when
    // there is no collider.
    engine::GameObject* go = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    return go && go->CompareTag("Player") ? go : nullptr;
}
}  // namespace

void SetParent::Awake() {
    transform()->ReserveChildren(transform()->childCount() + 1);
}

void SetParent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* rider = Rider(collision);
    // A platform already below the rider in the hierarchy must not become its parent, as that
    // would close a loop.
    if (!rider || rider->IsDestroying() || transform()->IsChildOf(rider->transform())) return;
    rider->transform()->SetParent(transform(), true);
    rider->detachWhenCarrierGoes = true;
}

void SetParent::OnCollisionExit2D(const engine::Collision2D& collision) {
    engine::GameObject* rider = Rider(collision);
    if (!rider || rider->IsDestroying()) return;
    rider->transform()->SetParent(nullptr, true);
    rider->detachWhenCarrierGoes = false;
}

}  // namespace starlock
