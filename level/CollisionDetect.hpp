#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// On the player: hurts it while two solid bodies squeeze it. Every physics step, when at least
/// two solid colliders of the `whatIsEnemy` layers overlap the circle of `radius` around it, it
/// plays "dameSfx", takes `damageToGive` hearts and starts the knock-back.
class CollisionDetect final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CollisionDetect>& f) {
        f("radius", &CollisionDetect::radius);
        f("whatIsEnemy", &CollisionDetect::whatIsEnemy);
        f("tras", &CollisionDetect::tras);
        f("damageToGive", &CollisionDetect::damageToGive);
    }

    float radius = 0.5f;
    engine::LayerMask whatIsEnemy{0};
    /// Not used.
    engine::Ref<engine::GameObject> tras;
    int damageToGive = 1;

    void FixedUpdate() override;
    /// Logs the kinetic energy of what it meets (0.5 m v^2).
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
