/*
 * Answers an enemy's entry with damage first and the bounce second, using the player reference
 * that Start fills once if it is still empty.
 */
#include "hazards/HurtEnemy.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Rigidbody2D.hpp"
#include "hazards/EnemyHealthManager.hpp"

namespace starlock {

using namespace engine;

void HurtEnemy::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
}

void HurtEnemy::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Enemy")) return;
    auto* health = go->GetComponent<EnemyHealthManager>();
    if (!health) {
        Log::Warning("HurtEnemy on " + gameObject()->name + ": " + go->name +
                     " is tagged \"Enemy\" but has no EnemyHealthManager");
        return;
    }
    // An enemy already dead leaves before the bounce as well, so its body gives the player no
    // second lift.
    if (health->IsDead()) return;
    health->giveDamage(damageToGive);
    PlayerController* p = player.Get();
    if (Rigidbody2D* body = p ? p->rigidBody.Get() : nullptr)
        body->SetVelocity({body->velocity().x, bounceOnEnemy});
}

}  // namespace starlock
