#pragma once
/// Clean-up for particle effects: removes its object once the effect has finished or has left
/// the screen.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/ParticleSystem.hpp"

namespace starlock {

/// Every frame, removes its object when its particle effect is not playing (an effect that does
/// not play by itself goes on its first frame), or at once when the effect was on screen and no
/// longer is. A pooled effect goes back to rest; anything else is destroyed.
class DestroyFinishedParticles final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DestroyFinishedParticles>& f) {
        f("thisParticleSystem", &DestroyFinishedParticles::thisParticleSystem)
            .Doc("the object's own particle effect (found at start when not set)");
    }

    /// The object's own particle effect (found at start when not set).
    engine::Ref<engine::ParticleSystem> thisParticleSystem;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Remove();
    bool _wasVisible = false;
};

}  // namespace starlock
