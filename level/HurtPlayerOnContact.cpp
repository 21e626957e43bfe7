#include "level/HurtPlayerOnContact.hpp"

#include "engine/GameObject.hpp"
#include "framework/AudioManager.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

void HurtPlayerOnContact::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other || other->name != "Player") return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("dameSfx");
    StandardHit::Apply(other, gameObject(), damageToGive);
}

}  // namespace starlock
