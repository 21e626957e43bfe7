/*
 * Turns a solid contact into an upward launch: the contact handler picks a body by tag, and Throw
 * sets its speed, then fires the animation and sound. The player's body normally comes through the
 * controller cached in Awake, an enemy's from the collision itself.
 */
#include "mechanisms/Bounce.hpp"

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Rigidbody2D.hpp"
#include "framework/AudioManager.hpp"

namespace starlock {

using namespace engine;

void Bounce::Awake() {
    if (!player) player = FindObjectOfType<PlayerController>();
    if (!myAnim) myAnim = GetComponentInChildren<Animator>();
}

void Bounce::Throw(Rigidbody2D* body) {
    // The vertical speed is replaced, not added to: with jumpHeight 30, a body falling at -20
    // leaves at 30.
    body->SetVelocity({body->velocity().x, jumpHeight});
    if (Animator* anim = myAnim.Get()) anim->SetTrigger("Bounce");
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("bounce");
}

void Bounce::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || other->IsDestroying()) return;
    if (other->CompareTag("Player")) {
        PlayerController* p = player.Get();
        // The cached player may be gone or on its way out, so the touching object's own controller
        // takes over.
        if (!p || p->gameObject()->IsDestroying()) p = other->GetComponent<PlayerController>();
        Rigidbody2D* body = p ? p->rigidBody.Get() : collision.rigidbody;
        if (body) Throw(body);
    } else if (other->CompareTag("Enemy")) {
        Rigidbody2D* body = collision.rigidbody;
        if (!body) {
            Log::Warning("Bounce on " + gameObject()->name + ": enemy " + other->name +
                         " has no body to throw");
            return;
        }
        if (body->gameObject()->IsDestroying()) return;
        Throw(body);
    }
}

}  // namespace starlock
