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

    /// Stars earned: one for all hearts kept (3), one for time left, one for every star taken.
    int EarnedStars() const {
        return (heart == 3 ? 1 : 0) + (timeCountDown.totalMilliseconds > 0 ? 1 : 0) +
               (starCollected == starInScene ? 1 : 0);
    }

    static void Describe(engine::Fields<LevelData>& f) {
        f("timeCountDown", &LevelData::timeCountDown).Doc("remaining time of the countdown");
        f("heart", &LevelData::heart).Unit("hearts").Doc("the health manager's current health");
        f("starCollected", &LevelData::starCollected)
            .Unit("count")
            .Doc("stars collected in this attempt (revives included)");
        f("starInScene", &LevelData::starInScene).Unit("count").Doc("stars the level holds");
    }
};

}  // namespace starlock
