#pragma once

#include <vector>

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
        f("radius", &CollisionDetect::radius)
            .Unit("units")
            .Range(0, 100)
            .Doc("radius of the squeeze test around the player");
        f("whatIsEnemy", &CollisionDetect::whatIsEnemy)
            .Doc("layers whose solid colliders squeeze the player");
        f("tras", &CollisionDetect::tras).Doc("not used");
        f("damageToGive", &CollisionDetect::damageToGive)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts taken when two solid colliders squeeze the player");
    }

    float radius = 0.5f;
    engine::LayerMask whatIsEnemy{0};
    /// Not used.
    engine::Ref<engine::GameObject> tras;
    int damageToGive = 1;

    /// Makes room for the check's list while the level loads.
    void Awake() override;
    void FixedUpdate() override;
    /// The kinetic energy (0.5 m v^2) of what a contact brings; 0 for a static collider. It is
    /// not logged on every contact: a landing or a bump would write a line each time.
    static float KineticEnergy(const engine::Collision2D& collision);

private:
    std::vector<engine::Collider2D*> _hits;  // the check's list, kept from step to step
};

}  // namespace starlock
