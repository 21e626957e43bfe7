#include "level/CollisionDetect.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "level/HealthManager.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

void CollisionDetect::FixedUpdate() {
    if (!(radius > 0) || !std::isfinite(radius)) return;
    int solid = 0;
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapCircleAll(transform()->position(), radius, whatIsEnemy))
        if (!c->isTrigger && c->gameObject() != gameObject()) ++solid;
    if (solid < 2) return;
    if (auto* audio = AudioManager::Instance()) audio->Shot("dameSfx");
    if (auto* health = HealthManager::Instance()) health->HurtPlayer(damageToGive);
    if (auto* player = GetComponent<PlayerController>()) player->knockbackCounter = player->knockbackLength;
}

void CollisionDetect::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.rigidbody) return;
    const float speed = collision.rigidbody->velocity().magnitude();
    const float energy = 0.5f * collision.rigidbody->massValue() * speed * speed;
    char text[64];
    std::snprintf(text, sizeof text, "Kinetic energy %.2f", energy);
    engine::Log::Info(text);
}

}  // namespace starlock
