#pragma once
/// One attempt at a level: what a revive's reload of the level carries over.

#include <vector>

#include "engine/Math.hpp"

namespace starlock {

/// The level controller keeps one of these for the whole run (LevelManager::attempt). A death
/// saves the time left, a revive reloads the scene with checkRespawn set, and the new level
/// controller and SetupLevel continue from it.
struct LevelAttempt {
    /// Where the player starts on the next load of the level; (0, 0, 0) means not set.
    engine::Vector3 currentPos{0, 0, 0};
    /// Remaining time saved at the moment of death.
    float timeSave = 0;
    /// The next level controller continues a revived attempt.
    bool checkRespawn = false;
    /// Ids of the star pickups collected in this attempt, in pickup order.
    std::vector<int> activeStar;

    /// A fresh entry into a level (level select, restart, next level): currentPos (0, 0, 0)
    /// and no stars. The time and the revive flag belong to the death that sets them.
    void Reset() {
        currentPos = {0, 0, 0};
        activeStar.clear();
    }
};

}  // namespace starlock
