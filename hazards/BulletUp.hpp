#pragma once
/// A bullet from the content pool: flies at 45 degrees whatever gravity does, hurts the player on
/// touch and ends on boxes.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Rigidbody2D.hpp"
#include "hazards/ProjectileHit.hpp"

namespace starlock {

/// Every physics step sets its body's velocity to (`speed`, its x velocity before the step) and
/// its spin to `rotationSpeed`: from the second step on it flies at `speed` on both axes, up and
/// to the right for a positive speed, down and to the left for a negative one. It ends, showing
/// `bloodEffect`, on the player (hit once, knocked away and down when it came from above), on
/// layer 12 (projectile walls of layer 31 do not stop it), or when `lifetime` runs out; it goes
/// back to the content pool, and each reuse starts its lifetime again.
class BulletUp final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BulletUp>& f) {
        f("speed", &BulletUp::speed).Unit("units/s").Range(-1000, 1000).Doc("speed on each axis");
        f("rotationSpeed", &BulletUp::rotationSpeed)
            .Unit("deg/s")
            .Range(-100000, 100000)
            .Doc("spin (counter-clockwise positive)");
        f("damageToGive", &BulletUp::damageToGive)
            .Unit("hearts")
            .Range(0, 1000)
            .Doc("hearts taken from the player");
        f("bloodEffect", &BulletUp::bloodEffect)
            .Doc("template shown where the bullet ends (\"templates/Blood.json\"; empty: none)");
        f("rightDir", &BulletUp::rightDir)
            .Doc("not read: bullets fly by the sign of `speed` (kept for scenes that set it)");
        f("lifetime", &BulletUp::lifetime)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time a bullet that meets nothing flies before it goes back (0: no limit)");
    }

    /// Speed on each axis, world units per second.
    float speed = 30;
    /// Spin, degrees per second (counter-clockwise positive).
    float rotationSpeed = 0;
    /// Hearts taken from the player.
    int damageToGive = 1;
    /// Template shown where the arrow ends, e.g. "templates/Blood.json" (empty: none).
    std::string bloodEffect;
    /// Not read: bullets fly by the sign of `speed` (kept for scenes that set it).
    bool rightDir = false;
    /// Seconds of game time a bullet that meets nothing flies before it goes back (0: no limit).
    float lifetime = 10;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    ProjectileFlight _flight;
};

}  // namespace starlock
