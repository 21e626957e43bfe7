#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// A platform held up without gravity that falls (or rises, for a negative value) once the
/// player touches it: the first solid contact with the player sets its own body's gravity
/// scale to `gravityScaleValue`.
class PlatformFallDown final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlatformFallDown>& f) {
        f("gravityScaleValue", &PlatformFallDown::gravityScaleValue)
            .Unit("x")
            .Range(-100, 100)
            .Doc("gravity scale its body gets at the player's first contact (negative rises)");
    }

    float gravityScaleValue = 1.0f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
