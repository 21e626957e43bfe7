#pragma once
/// What an arrow or a bullet does when something enters it, shared by both.

#include <string>

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"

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

}  // namespace starlock
