/*
 * Plays a clip when a contact with the player starts, not while it lasts; without an audio source
 * it stays silent.
 */
#include "hazards/DamageSounds.hpp"

#include "engine/AudioSource.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

using namespace engine;

void DamageSounds::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(damageSfx, damageSfxVolume);
}

}  // namespace starlock
