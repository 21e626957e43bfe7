/*
 * Start caches the rigid body and the contact handler switches it to dynamic; without a body,
 * contacts do nothing.
 */
#include "hazards/Tess.hpp"

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"

namespace starlock {

void Tess::Start() {
    body = GetComponent<engine::Rigidbody2D>();
    if (!body) engine::Log::Warning("Tess on '" + transform()->Path() + "' has no Rigidbody2D to set loose");
}

void Tess::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The tag is read from the touching collider's own object first, so that object must carry it.
    const engine::GameObject* go =
        collision.collider ? collision.collider->gameObject() : collision.gameObject;
    engine::Rigidbody2D* own = body.Get();
    if (!own || !go || !go->CompareTag("Player")) return;
    // Later touches find the body already dynamic and leave it alone.
    if (own->GetBodyType() != engine::RigidbodyType2D::Dynamic)
        own->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

}  // namespace starlock
