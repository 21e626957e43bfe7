#pragma once
/// A stone maker: releases a new stone at a fixed interval.

#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

/// From the start of the level, every `time` whole seconds of game time (at least one frame)
/// makes a new stone from the template `stoneFly` at `spawn`'s position, unrotated. While
/// `maxAlive` of its stones still exist it makes none that time, so stones that never break
/// cannot pile up without end. A template that cannot be loaded makes nothing (logged once).
class SpawnStone final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpawnStone>& f) {
        f("stoneFly", &SpawnStone::stoneFly).Doc("template of the stone (\"templates/StoneFly.json\")");
        f("spawn", &SpawnStone::spawn).Doc("marks where stones appear (this object when not set)");
        f("time", &SpawnStone::time)
            .Unit("s")
            .Range(0, 3600)
            .Doc("whole seconds of game time between stones");
        f("maxAlive", &SpawnStone::maxAlive)
            .Unit("count")
            .Range(1, 10000)
            .Doc("most stones of this maker alive at once");
    }

    /// Template of the stone, e.g. "templates/StoneFly.json".
    std::string stoneFly;
    /// Marks where stones appear (this object when not set).
    engine::Ref<engine::GameObject> spawn;
    /// Whole seconds of game time between stones.
    int time = 2;
    /// Most stones of this maker alive at once.
    int maxAlive = 8;

    void Start() override;

    /// Stones of this maker alive now.
    int AliveCount() const;

private:
    engine::Coroutine Spawn();

    std::vector<engine::Ref<engine::GameObject>> _alive;
    bool _warned = false;
};

}  // namespace starlock
