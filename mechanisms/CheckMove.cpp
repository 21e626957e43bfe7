/*
 * Starts a roller from a distance by writing its speed; entering again writes the same 1.
 */
#include "mechanisms/CheckMove.hpp"

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

void CheckMove::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && moveRotate && other->gameObject()->CompareTag("Player")) moveRotate->speedMove = 1;
}

}  // namespace starlock
