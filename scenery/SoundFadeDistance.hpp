#pragma once
/// An ambient sound that swells while the player is near and fades when the player goes.

#include "engine/AudioSource.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Physics2D.hpp"

namespace starlock {

/// Every frame eases its audio source's volume towards `maxVolume` while the player was near at
/// the last test, otherwise (while above 0) towards `minVolume`, by a smooth step at t =
/// `smoothSpeed` × frame time; then tests whether a collider on `playerLayer` lies within
/// `playerRange` of its object.
class SoundFadeDistance final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SoundFadeDistance>& f) {
        f("playerRange", &SoundFadeDistance::playerRange)
            .Unit("units")
            .Range(0, 10000)
            .Doc("radius of the nearness test");
        f("playerLayer", &SoundFadeDistance::playerLayer).Doc("layers that count as the player");
        f("playerInRange", &SoundFadeDistance::playerInRange).State().Doc("result of the last test");
        f("audios", &SoundFadeDistance::audios)
            .Doc("the sound that fades (this object's audio source when not set)");
        f("smoothSpeed", &SoundFadeDistance::smoothSpeed)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("fade rate (into the smooth step's t)");
        f("maxVolume", &SoundFadeDistance::maxVolume)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("volume while the player is near");
        f("minVolume", &SoundFadeDistance::minVolume)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("volume while the player is away");
    }

    /// Radius of the nearness test (world units).
    float playerRange = 20;
    /// Layers that count as the player.
    engine::LayerMask playerLayer;
    /// Result of the last test.
    bool playerInRange = false;
    /// The sound that fades (this object's audio source when not set).
    engine::Ref<engine::AudioSource> audios;
    /// Fade rate (per second, into the smooth step's t).
    float smoothSpeed = 2;
    /// Volume while the player is near (0 to 1).
    float maxVolume = 0.3f;
    /// Volume while the player is away (0 to 1).
    float minVolume = 0;

    void Start() override;
    void Update() override;

    /// current + (target - current) × s, s = 3t² - 2t³ with t clamped to [0, 1].
    static float SmoothStep(float current, float target, float t);
};

}  // namespace starlock
