#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"

namespace starlock {

/// A line on the results page that says why a star was missed: the countdown ran out, a heart
/// was lost, or stars were left in the level. It reads the attempt from the level controller
/// when the page shows, and stays empty on a three-star win.
class MissedTargetHint final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MissedTargetHint>& f) {
        f("timeHint", &MissedTargetHint::timeHint)
            .Doc("shown when the countdown reached 00:00 before the door");
        f("heartHint", &MissedTargetHint::heartHint).Doc("shown when a heart was lost");
        f("coinHint", &MissedTargetHint::coinHint).Doc("shown when stars were left in the level");
    }

    /// Shown when the countdown reached 00:00 before the door.
    std::string timeHint = "Time ran out: reach the door before 00:00 to earn the time star.";
    /// Shown when a heart was lost.
    std::string heartHint = "A heart was lost: finish with all three to earn the heart star.";
    /// Shown when stars were left in the level.
    std::string coinHint = "Stars were left behind: collect them all to earn the star target.";

    /// The hint of the attempt just won: the first missed target, time first.
    std::string Hint() const;

    /// Writes the hint on the Text of this object.
    void OnEnable() override;
};

}  // namespace starlock
