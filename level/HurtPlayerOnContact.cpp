/*
 * The start of a solid contact with the player becomes one sound and one StandardHit, with this
 * hazard's own object passed along as its source.
 */
#include "level/HurtPlayerOnContact.hpp"

#include "engine/GameObject.hpp"
#include "framework/AudioManager.hpp"
#include "level/IsPlayer.hpp"
#include "level/StandardHit.hpp"

namespace starlock {

using namespace engine;

void HurtPlayerOnContact::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!IsPlayer(other)) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("dameSfx");
    StandardHit::Apply(other, gameObject(), damageToGive);
}

}  // namespace starlock
