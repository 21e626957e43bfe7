#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"

namespace starlock {

/// On anything that is moved for the player to see (a gate, a lift, a ferry), whatever moves it:
/// plays `startSound` when it starts to move and `stopSound` once it has rested for `restTime`,
/// read from its world position each frame. It counts as moving while its speed is above
/// `minSpeed`. Nothing plays while the game is paused, and nothing for where it starts.
class MoveSounds final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MoveSounds>& f) {
        f("startSound", &MoveSounds::startSound).Doc("sound played as it starts to move (empty: none)");
        f("stopSound", &MoveSounds::stopSound).Doc("sound played once it has come to rest (empty: none)");
        f("minSpeed", &MoveSounds::minSpeed)
            .Unit("units/s")
            .Range(0, 100)
            .Doc("speed above which it counts as moving");
        f("restTime", &MoveSounds::restTime)
            .Unit("s")
            .Range(0, 10)
            .Doc("game time it must stay still before the stop sound plays");
    }

    /// Sound name played as it starts to move (empty: none).
    std::string startSound = "platformStart";
    /// Sound name played once it has come to rest (empty: none).
    std::string stopSound = "platformStop";
    /// World units per second above which it counts as moving.
    float minSpeed = 0.05f;
    /// Seconds of game time it must stay still before the stop sound plays (a short pause at a
    /// turn of a back-and-forth mover plays nothing).
    float restTime = 0.1f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 _last;
    bool _moving = false;
    float _still = 0;
};

}  // namespace starlock
