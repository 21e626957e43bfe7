#pragma once
/// A drop line: drops an item from the content pool at a random point of a line, again and
/// again.

#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"

namespace starlock {

/// From the start of the level, every `time` seconds of game time (at least one frame) asks the
/// content pool for the item keyed `arrow` at a random x between `pos1` and `pos2` (y and z of
/// `pos1`). While `maxAlive` of its drops are still out it drops nothing that time. A key the
/// pool does not know drops nothing (warned once) and the line goes on.
class SpawnObj final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpawnObj>& f) {
        f("pos1", &SpawnObj::pos1).Doc("one end of the drop line; drops take its y and z");
        f("pos2", &SpawnObj::pos2).Doc("the other end of the drop line");
        f("time", &SpawnObj::time).Unit("s").Range(0, 3600).Doc("game time between drops");
        f("arrow", &SpawnObj::arrow).Doc("content pool key of the item to drop");
        f("maxAlive", &SpawnObj::maxAlive)
            .Unit("count")
            .Range(1, 10000)
            .Doc("most drops of this line out at once (handed out and not yet given back)");
    }

    /// One end of the drop line; drops take its y and z.
    engine::Ref<engine::GameObject> pos1;
    /// The other end of the drop line.
    engine::Ref<engine::GameObject> pos2;
    /// Seconds of game time between drops.
    float time = 1;
    /// The content pool key of the item to drop.
    std::string arrow;
    /// Most drops of this line out at once (handed out and not yet given back).
    int maxAlive = 8;

    void Start() override;

    /// A point of the drop line picked at random (the line's ends may come in either order).
    engine::Vector3 RandomPosition() const;
    /// Drops of this line out now.
    int AliveCount() const;

private:
    engine::Coroutine Spawn();

    std::vector<engine::Ref<engine::GameObject>> _alive;
    bool _warned = false;
};

}  // namespace starlock
