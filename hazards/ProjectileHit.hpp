#pragma once
/// What an arrow and a bullet share: what they do when something enters them, and their flight
/// from the content pool (lifetime, end, reuse).

#include <string>

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

class ContentMgr;

class ProjectileHit final {
public:
    ProjectileHit() = delete;

    /// Layer of movable boxes: every projectile ends on it.
    static constexpr int kBoxLayer = 12;
    /// Layer of projectile walls: arrows end on it.
    static constexpr int kWallLayer = 31;

    /// The player (tagged "Player") is hurt: hearts, "dameSfx", and the knock-back away from the
    /// projectile, downward when it came from above. The projectile is then spent, showing
    /// `bloodEffect` (a template path, may be empty) where it is; it is also spent on the box
    /// layer, and with `wallLayer` on the wall layer. True when it is spent: the caller ends it.
    static bool Apply(engine::GameObject* projectile, engine::Collider2D* other, int damageToGive,
                      const std::string& bloodEffect, bool wallLayer);
    /// The content pool of the scene, without making one: null when the scene has none.
    static ContentMgr* FindPool();
    /// Gives the projectile back to `pool`, or destroys it when there is none.
    static void End(engine::GameObject* projectile, ContentMgr* pool);
};

/// One projectile's flight, kept by its behaviour: its body, the scene's pool, the lifetime left
/// and whether it is spent. A spent projectile does nothing more until it is used again.
class ProjectileFlight final {
public:
    /// Takes the projectile's body and the scene's pool (from Awake).
    void Bind(engine::GameObject* projectile);
    /// A new flight (from OnEnable): `lifetime` seconds left, not spent, and a still body (a copy
    /// used again must not keep the fall of its last flight).
    void Restart(float lifetime);
    /// One physics step: runs the lifetime down (unless it is 0: no limit) and ends the
    /// projectile when it is out. The body to steer in this step, or null when the flight is over
    /// or there is no body.
    engine::Rigidbody2D* Step(engine::GameObject* projectile, float lifetime);
    /// Something entered the projectile: ProjectileHit::Apply, and the end when that spends it.
    void Hit(engine::GameObject* projectile, engine::Collider2D* other, int damageToGive,
             const std::string& bloodEffect, bool wallLayer);

private:
    void Spend(engine::GameObject* projectile);

    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<ContentMgr> _pool;
    float _left = 0;
    bool _spent = false;
};

}  // namespace starlock
