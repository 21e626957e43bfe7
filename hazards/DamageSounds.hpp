#pragma once
/// A bump sound: plays a hurt sound when the player bumps into its object.

#include "engine/Asset.hpp"
#include "engine/AudioClip.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// When a solid contact with the object tagged "Player" begins, plays `damageSfx` once on its
/// object's audio source at `damageSfxVolume`, over whatever that source is playing.
class DamageSounds final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DamageSounds>& f) {
        f("damageSfx", &DamageSounds::damageSfx).Doc("the sound to play (\"sounds/bump.wav\")");
        f("damageSfxVolume", &DamageSounds::damageSfxVolume).Unit("fraction").Range(0, 1).Doc("its volume");
    }

    /// The sound to play, e.g. "sounds/bump.wav".
    engine::Asset<engine::AudioClip> damageSfx;
    /// Its volume, 0 to 1.
    float damageSfxVolume = 1;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
