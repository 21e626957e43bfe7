/*
 * Starts a slide on each new player contact, towards the target's position as read at that moment.
 */
#include "scenery/FadeGround.hpp"

#include "engine/Transform.hpp"
#include "engine/Tween.hpp"

namespace starlock {

using namespace engine;

void FadeGround::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player") || !target) return;
    Tween::Move(transform(), target->transform()->position(), kSlideTime);
}

}  // namespace starlock
