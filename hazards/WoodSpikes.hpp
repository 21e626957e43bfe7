#pragma once
/// A row of wooden stakes that shoot up one after another when the player steps into their zone.

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Tweener.hpp"

namespace starlock {

/// Each entry of the object tagged "Player" starts a run: for each stake of `wood` in order, wait
/// `time`, then raise it to a local y picked at random in [`min`, `max`] over `time` (so each
/// stake rises while the next waits). A new entry starts a new run, even while one goes on; a
/// stake that gets a new target leaves its old rise where it is.
class WoodSpikes final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WoodSpikes>& f) {
        f("wood", &WoodSpikes::wood).Doc("the stakes, in firing order");
        f("time", &WoodSpikes::time)
            .Unit("s")
            .Range(0, 600)
            .Doc("game time between stakes, and the length of each rise");
        f("max", &WoodSpikes::max).Unit("units").Range(-1000, 1000).Doc("highest target local y of a stake");
        f("min", &WoodSpikes::min).Unit("units").Range(-1000, 1000).Doc("lowest target local y of a stake");
        f("triger", &WoodSpikes::triger)
            .State()
            .Doc("set while a run is starting its stakes; cleared once every stake has been started");
    }

    /// The stakes, in firing order.
    std::vector<engine::Ref<engine::GameObject>> wood;
    /// Seconds of game time between stakes, and the length of each rise.
    float time = 0.5f;
    /// Highest target local y of a stake (world units).
    float max = 1;
    /// Lowest target local y of a stake (world units).
    float min = 0.5f;
    /// Set while a run is starting its stakes; cleared once every stake has been started.
    bool triger = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Coroutine Exampt();

    std::vector<engine::Tweener> _rises;
};

}  // namespace starlock
