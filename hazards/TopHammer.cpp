/*
 * The trigger callbacks keep two flags about who is in the zone, and the collision callback reads
 * them to decide whether a contact is a crush.
 */
#include "hazards/TopHammer.hpp"

#include "engine/GameObject.hpp"
#include "framework/AudioManager.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

void TopHammer::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    // Zone tracking goes by object name but the crush test by tag, so the player's object needs
    // both to be "Player".
    if (go->name == "Down Hammer") deathZone = true;
    if (go->name == "Player") onZone = true;
}

void TopHammer::OnTriggerExit2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->name == "Down Hammer") deathZone = false;
    if (go->name == "Player") onZone = false;
}

void TopHammer::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* go = collision.gameObject;
    // Tested only as a contact begins: flags that become true during a contact cause no hit until
    // the next one.
    if (!go || !go->CompareTag("Player") || !deathZone || !onZone) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("dameSfx");
    StandardHit::Apply(go, gameObject(), damageToGive);
}

}  // namespace starlock
