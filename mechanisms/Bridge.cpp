#include "mechanisms/Bridge.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

void Bridge::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag("Player")) StartCoroutine(Collapse(), "Collapse");
}

engine::Coroutine Bridge::Collapse() {
    // Copy the list so a run keeps its planks even if the scene edits the setting meanwhile.
    const auto planks = bridgeObject;
    for (const auto& plank : planks) {
        co_await engine::WaitForSeconds{time};
        if (!plank) continue;
        if (auto* body = plank->GetComponent<engine::Rigidbody2D>())
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

}  // namespace starlock
