#pragma once
/// A spent effect (the death puff) that removes its own object after a while.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Destroys its own scene object `time` seconds of game time after its first frame.
class DeadEffect final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DeadEffect>& f) { f("time", &DeadEffect::time); }

    /// Seconds of game time before the object removes itself.
    float time = 1.0f;

    /// Starts the removal sequence.
    void Start() override;

private:
    engine::Coroutine RemoveLater();
};

}  // namespace starlock
