#pragma once
/// An arrow from the content pool: flies sideways at a fixed speed while gravity pulls it down,
/// hurts the player on touch and ends on boxes and projectile walls.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Rigidbody2D.hpp"
#include "hazards/ProjectileHit.hpp"

namespace starlock {

/// Every physics step sets its body's x velocity to ±`speed` (its y velocity is left to gravity)
/// and its spin to `rotationSpeed`. It ends, showing `bloodEffect`, on the player (hit once,
/// knocked away and down when it came from above), on layer 12 or 31, or when `lifetime` runs
/// out; it goes back to the content pool, and each reuse starts its lifetime again.
class Arrow final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Arrow>& f) {
        f("speed", &Arrow::speed).Unit("units/s").Range(-1000, 1000).Doc("horizontal speed");
        f("rotationSpeed", &Arrow::rotationSpeed)
            .Unit("deg/s")
            .Range(-100000, 100000)
            .Doc("spin (counter-clockwise positive)");
        f("damageToGive", &Arrow::damageToGive)
            .Unit("hearts")
            .Range(0, 1000)
            .Doc("hearts taken from the player");
        f("bloodEffect", &Arrow::bloodEffect)
            .Doc("template shown where the arrow ends (\"templates/Blood.json\"; empty: none)");
        f("rightDir", &Arrow::rightDir).Doc("flies to the right when set, else to the left");
        f("lifetime", &Arrow::lifetime)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time an arrow that meets nothing flies before it goes back (0: no limit)");
    }

    /// Horizontal speed, world units per second.
    float speed = 30;
    /// Spin, degrees per second (counter-clockwise positive).
    float rotationSpeed = 0;
    /// Hearts taken from the player.
    int damageToGive = 1;
    /// Template shown where the arrow ends, e.g. "templates/Blood.json" (empty: none).
    std::string bloodEffect;
    /// Flies to the right when set, else to the left.
    bool rightDir = false;
    /// Seconds of game time an arrow that meets nothing flies before it goes back (0: no limit).
    float lifetime = 10;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    ProjectileFlight _flight;
};

}  // namespace starlock
