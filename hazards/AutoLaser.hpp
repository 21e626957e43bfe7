#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"
#include "engine/SpriteLaser.hpp"

namespace starlock {

/// A blinking laser: the first sprite laser under `Laser` keeps its state for `time1` seconds,
/// goes dark for `time2` seconds, shines again, and so on for as long as this object lives.
class AutoLaser final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<AutoLaser>& f) {
        f("Laser", &AutoLaser::Laser).Doc("the object holding the laser (on itself or among its children)");
        f("time1", &AutoLaser::time1)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time the laser keeps its state before it goes dark");
        f("time2", &AutoLaser::time2).Unit("s").Range(0, 3600).Doc("game time it stays dark");
    }

    /// The object holding the laser (on itself or among its children).
    engine::Ref<engine::GameObject> Laser;
    /// Seconds of game time the laser keeps its state before it goes dark.
    float time1 = 2;
    /// Seconds of game time it stays dark.
    float time2 = 1;

    /// The cycle, started before the first frame.
    engine::Coroutine Auto();

    void Start() override;

private:
    engine::Ref<engine::SpriteLaser> _laser;
};

}  // namespace starlock
