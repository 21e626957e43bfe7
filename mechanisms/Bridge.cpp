#include "mechanisms/Bridge.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

void Bridge::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->CompareTag("Player")) StartCoroutine(Collapse(), "Collapse");
}

engine::Coroutine Bridge::Collapse() {
    // The planks are read by position as they fall (no copy of the list: a collapse allocates
    // nothing beyond its sequence).
    for (size_t i = 0; i < bridgeObject.size(); ++i) {
        co_await engine::WaitForSeconds{time};
        if (i >= bridgeObject.size()) break;
        const auto& plank = bridgeObject[i];
        if (!plank) continue;
        if (auto* body = plank->GetComponent<engine::Rigidbody2D>())
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
}

}  // namespace starlock
