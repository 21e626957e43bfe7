#pragma once
/// A prop that swings back and forth for ever.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Before the first frame, starts turning its object from its rotation to `angle` degrees about
/// z in `durationTime` seconds at an even pace, the shortest way, and back, for ever. A
/// `durationTime` of 0 or less leaves it still (a warning says so).
class IteamLac final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<IteamLac>& f) {
        f("angle", &IteamLac::angle)
            .Unit("deg")
            .Range(-360, 360)
            .Doc("far end of the swing, about z (world)");
        f("durationTime", &IteamLac::durationTime).Unit("s").Range(0, 600).Doc("game time of one swing");
    }

    /// The far end of the swing, degrees about z (world).
    float angle = 30;
    /// Seconds of game time for one swing.
    float durationTime = 1;

    void Start() override;
};

}  // namespace starlock
