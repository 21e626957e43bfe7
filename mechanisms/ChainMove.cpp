/*
 * Slides the link every physics step and wraps it round on a trigger; without startPos it never
 * wraps and slides on past "End".
 */
#include "mechanisms/ChainMove.hpp"

#include <cmath>

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Time.hpp"

namespace starlock {

void ChainMove::FixedUpdate() {
    transform()->Translate(transform()->right() * (-moveSpeed * engine::Time::deltaTime));
}

void ChainMove::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && startPos && other->gameObject()->name == "End")
        transform()->SetPosition(startPos->position());
}

}  // namespace starlock
