#pragma once
/// Clean-up for pooled copies: gives its object back to the content pool after a set time.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Counts `lifetime` down by each frame's game time; once it is below 0 the object goes back to
/// the content pool. Each time the pool hands the object out again the count starts again from
/// the value it had when the object was made.
class DestroyObjectOverTime final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DestroyObjectOverTime>& f) {
        f("lifetime", &DestroyObjectOverTime::lifetime)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time left until the object goes back to the pool");
    }

    /// Seconds of game time left until the object goes back to the pool.
    float lifetime = 1;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float _startLifetime = 1;
};

}  // namespace starlock
