#pragma once
/// The results of one level attempt, as the victory panel reads them.

#include "engine/Fields.hpp"
#include "level/TimeSpan.hpp"

namespace starlock {

/// A plain record of the attempt: remaining time, hearts, stars collected and stars in the level.
struct LevelData final {
    /// Remaining time of the countdown.
    TimeSpan timeCountDown;
    /// The health manager's current health.
    int heart = 0;
    /// Stars collected in this attempt (revives included).
    int starCollected = 0;
    /// Stars the level holds.
    int starInScene = 0;

    static void Describe(engine::Fields<LevelData>& f) {
        f("timeCountDown", &LevelData::timeCountDown);
        f("heart", &LevelData::heart);
        f("starCollected", &LevelData::starCollected);
        f("starInScene", &LevelData::starInScene);
    }
};

}  // namespace starlock
