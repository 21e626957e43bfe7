#pragma once
/// A spent effect (the death puff, a star's sparkle) that removes its own object after a while:
/// a copy from the EffectPool goes back to rest, any other object is destroyed.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Removes its own scene object `time` seconds of game time after its first frame; a pooled copy
/// shown again counts from the moment it is shown.
class DeadEffect final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DeadEffect>& f) {
        f("time", &DeadEffect::time)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time before the object removes itself");
    }

    /// Seconds of game time before the object removes itself.
    float time = 1.0f;

    /// Starts the removal sequence.
    void Start() override;
    /// A copy shown again (its Start has run) starts the removal sequence again.
    void OnEnable() override;

private:
    bool _startedOnce = false;
    engine::Coroutine RemoveLater();
};

}  // namespace starlock
