/*
 * Counts the solid colliders around the player afresh in each physics step and, when there are
 * enough, passes the damage to HealthManager and the knock-back to the PlayerController on the
 * same object.
 */
#include "level/CollisionDetect.hpp"

#include <cmath>

#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "level/HealthManager.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

void CollisionDetect::Awake() {
    _hits.reserve(16);
}

void CollisionDetect::FixedUpdate() {
    // Written as a negation so that a NaN radius returns too.
    if (!(radius > 0)) return;
    int solid = 0;
    engine::Physics2D::OverlapCircleAll(transform()->position(), radius, _hits, whatIsEnemy);
    // The player's own colliders overlap the circle as well and would otherwise count towards the
    // two.
    for (engine::Collider2D* c : _hits)
        if (!c->isTrigger && c->gameObject() != gameObject()) ++solid;
    // A floor alone gives 1 and does nothing; a floor and a ceiling give 2.
    if (solid < 2) return;
    if (auto* audio = AudioManager::Instance()) audio->Shot("dameSfx");
    if (auto* health = HealthManager::Instance()) health->HurtPlayer(damageToGive);
    if (auto* player = GetComponent<PlayerController>()) player->knockbackCounter = player->knockbackLength;
}

float CollisionDetect::KineticEnergy(const engine::Collision2D& collision) {
    if (!collision.rigidbody) return 0;
    const float speed = collision.rigidbody->velocity().magnitude();
    return 0.5f * collision.rigidbody->massValue() * speed * speed;
}

}  // namespace starlock
