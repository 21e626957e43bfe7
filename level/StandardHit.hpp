#pragma once
/// The standard hit on the player, shared by every hazard.

#include "engine/GameObject.hpp"

namespace starlock {

class PlayerController;

/// Hurts the player the way every hazard does: health first, then the knock-back.
class StandardHit final {
public:
    StandardHit() = delete;

    /// Takes `damage` hearts through HealthManager::Instance() (nothing within the grace window
    /// of an earlier hit, see HealthManager::hitGraceTime), then starts the knock-back of
    /// `player` (when it carries a PlayerController): knockbackCounter = knockbackLength and
    /// knockFromRight = (player x < hazard x). With `fromUp`, knockFromUp = (player y < hazard y);
    /// without it knockFromUp is cleared. Returns the player's controller, or null when `player` has none.
    static PlayerController* Apply(engine::GameObject* player, const engine::GameObject* hazard, int damage,
                                   bool fromUp = false);
};

}  // namespace starlock
