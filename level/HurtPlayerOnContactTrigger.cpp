/*
 * Gives trigger zones the same response HurtPlayerOnContact gives solid contacts; a null collider
 * turns into a null object, which IsPlayer rejects before anything is played.
 */
#include "level/HurtPlayerOnContactTrigger.hpp"

#include "engine/GameObject.hpp"
#include "framework/AudioManager.hpp"
#include "level/IsPlayer.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

void HurtPlayerOnContactTrigger::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!IsPlayer(go)) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("dameSfx");
    StandardHit::Apply(go, gameObject(), damageToGive);
}

}  // namespace starlock
