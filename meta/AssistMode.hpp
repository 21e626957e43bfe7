#pragma once
/// The assist options of the settings page, for a player who finds a level too hard: a slower
/// game, two extra hearts and no time limit. All off by default. While any is on, a won level
/// shows an assist badge and keeps the best time and the best run's ghost as they were; stars are
/// paid as usual. The ghost's own switch sits beside them.

#include "engine/PlayerPrefs.hpp"

namespace starlock {

class AssistMode final {
public:
    AssistMode() = delete;

    /// Game speed in percent of normal: 100, 90, 80 or 70 ("AssistSpeed").
    static constexpr engine::PrefValue<int> kSpeed{"AssistSpeed", 100};
    /// Two more hearts at the start of a level ("AssistHearts").
    static constexpr engine::PrefValue<bool> kExtraHearts{"AssistHearts", false};
    /// The level's clock does not run down ("AssistNoClock").
    static constexpr engine::PrefValue<bool> kNoTimeLimit{"AssistNoClock", false};
    /// The best run's ghost is drawn while a level is played again ("GhostShown").
    static constexpr engine::PrefValue<bool> kGhostShown{"GhostShown", true};

    /// The speeds the settings page offers, in the order it steps through them.
    static constexpr int kSpeeds[] = {100, 90, 80, 70};
    /// Hearts added while kExtraHearts is on.
    static constexpr int kHeartsAdded = 2;

    /// The stored speed when it is one of kSpeeds, else 100 (a hand-edited store).
    static int SpeedPercent();
    /// SpeedPercent as a factor of game time (1, 0.9, 0.8 or 0.7).
    static float Speed() { return static_cast<float>(SpeedPercent()) / 100.0f; }
    /// kHeartsAdded while kExtraHearts is on, else 0.
    static int ExtraHearts() { return kExtraHearts.Get() ? kHeartsAdded : 0; }
    static bool NoTimeLimit() { return kNoTimeLimit.Get(); }
    /// Any assist is on.
    static bool IsOn() { return SpeedPercent() != 100 || ExtraHearts() > 0 || NoTimeLimit(); }
    static bool GhostShown() { return kGhostShown.Get(); }
};

}  // namespace starlock
