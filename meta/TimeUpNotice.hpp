#pragma once
/// Says so when the level's countdown reaches 00:00: running out of time does not end the
/// attempt, it only costs the time star, and nothing on screen told the player.

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

class TimeUpNotice final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TimeUpNotice>& f) {
        f("message", &TimeUpNotice::message)
            .Doc("the toast shown once as the countdown runs out during play");
    }

    /// The toast shown once as the countdown runs out during play.
    std::string message = "Time is up! Play on: only the time star is lost.";

    void Update() override;

private:
    bool _looked = false;  // the countdown has been read once
    bool _timeLeft = false;
};

}  // namespace starlock
