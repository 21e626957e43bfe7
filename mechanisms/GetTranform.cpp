/*
 * Copies this object's rotation onto another and hands over the lead on contact by toggling which
 * component is enabled.
 */
#include "mechanisms/GetTranform.hpp"

#include "engine/Collision2D.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

void GetTranform::Update() {
    if (target) target->SetRotation(transform()->rotation());
}

void GetTranform::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (auto* own = GetComponent<GetTranform>()) own->SetEnabled(true);
    if (target) {
        // When target is this same object, the component just enabled must not be switched off
        // again.
        if (auto* other = target->gameObject()->GetComponent<GetTranform>();
            other && other != GetComponent<GetTranform>())
            other->SetEnabled(false);
    }
}

}  // namespace starlock
