/*
 * Releases a platform by changing its body's gravity scale when an object tagged "Player" hits it.
 */
#include "mechanisms/PlatformFallDown.hpp"

#include <cmath>

#include "engine/Collision2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

void PlatformFallDown::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // Each later player contact writes the field's value again.
    if (auto* body = GetComponent<engine::Rigidbody2D>(); body) body->SetGravityScale(gravityScaleValue);
}

}  // namespace starlock
