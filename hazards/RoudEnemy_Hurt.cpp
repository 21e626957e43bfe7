/*
 * Sorts each new contact of the enemy into bounds, stomp or hurt, in that order, and acts on the
 * first that fits. The stomp test compares contact heights with RoundEnemyPosY, which Awake sets
 * and FixedUpdate refreshes.
 */
#include "hazards/RoudEnemy_Hurt.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "hazards/EnemyHealthManager.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

void RoudEnemy_Hurt::Awake() {
    // Gives a contact that comes before the first FixedUpdate a real height to compare with
    // instead of 0.
    RoundEnemyPosY = transform()->position().y;
}

void RoudEnemy_Hurt::Start() {
    if (!player) player = FindObjectOfType<PlayerController>();
}

void RoudEnemy_Hurt::FixedUpdate() {
    RoundEnemyPosY = transform()->position().y;
}

void RoudEnemy_Hurt::DamageEnemy() {
    if (auto* health = GetComponent<EnemyHealthManager>())
        health->giveDamage(damageToGiveToEnemy);
    else
        Log::Warning("RoudEnemy_Hurt on " + gameObject()->name + ": no EnemyHealthManager to damage");
}

void RoudEnemy_Hurt::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->name == "BoundsDead") {
        DamageEnemy();
        return;
    }
    // Without contact points the loop below would find no stomp and the player would be hurt, so
    // such a contact is ignored.
    if (other->name != "Player" || collision.contacts.empty()) return;
    // A stomped enemy dies at the next physics step; until it is gone it hurts no one.
    auto* health = GetComponent<EnemyHealthManager>();
    if (health && (health->IsDead() || health->enemyHealth <= 0)) return;

    bool stomp = false;
    // One high point is enough: with the enemy at y 2.0, points at 2.3 and 2.6 lie 0.3 and 0.6
    // above it, and the second makes it a stomp.
    for (const ContactPoint2D& c : collision.contacts)
        if (c.point.y - RoundEnemyPosY >= kStompHeight) stomp = true;
    if (stomp) {
        DamageEnemy();
        PlayerController* p = other->GetComponent<PlayerController>();
        if (!p) p = player.Get();
        Rigidbody2D* body = p ? p->rigidBody.Get() : collision.rigidbody;
        if (body) body->SetVelocity({body->velocity().x, bounceOnEnemy});
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("dameSfx");
    StandardHit::Apply(other, gameObject(), damageToGiveToPlayer);
}

}  // namespace starlock
