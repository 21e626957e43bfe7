/*
 * Destroys the stone's own object, not the one it struck, and ignores contacts with other tags.
 */
#include "hazards/StoneFly.hpp"

#include "engine/GameObject.hpp"
#include "engine/Objects.hpp"

namespace starlock {

using namespace engine;

void StoneFly::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Dangers")) Destroy(gameObject());
}

}  // namespace starlock
