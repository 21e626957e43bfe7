/*
 * Start launches a single endless coroutine that waits, drops dead references from _alive, and
 * instantiates a stone if the list is then shorter than maxAlive. Stones are created afresh rather
 * than taken from a pool, so a slot frees up only when a stone is destroyed.
 */
#include "hazards/SpawnStone.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void SpawnStone::Start() {
    _alive.reserve(static_cast<std::size_t>(std::max(maxAlive, 1)));
    StartCoroutine(Spawn(), "Spawn");
}

int SpawnStone::AliveCount() const {
    return static_cast<int>(std::count_if(_alive.begin(), _alive.end(), [](const Ref<GameObject>& r) {
        return r.Get() && !r.Get()->IsDestroying();
    }));
}

Coroutine SpawnStone::Spawn() {
    for (;;) {
        co_await WaitForSeconds{static_cast<float>(time)};
        // A stone that is merely deactivated keeps its slot, as activeSelf is not looked at here
        // or in AliveCount.
        _alive.erase(
            std::remove_if(_alive.begin(), _alive.end(),
                           [](const Ref<GameObject>& r) { return !r.Get() || r.Get()->IsDestroying(); }),
            _alive.end());
        if (static_cast<int>(_alive.size()) >= maxAlive) continue;
        // Asked for after the cap check, so a full maker loads nothing; after a failure the next
        // interval tries again.
        auto prefab = stoneFly.empty() ? nullptr : Prefab::Load(stoneFly);
        if (!prefab) {
            if (!_warned) {
                _warned = true;
                Log::Warning("SpawnStone on '" + gameObject()->name + "': no stone template '" + stoneFly +
                             "'");
            }
            continue;
        }
        // Read for each stone, so moving the marker moves later stones.
        const Vector3 at = (spawn ? spawn.Get() : gameObject())->transform()->position();
        if (GameObject* stone = Instantiate(*prefab, at, Quaternion::identity())) _alive.push_back(stone);
    }
}

}  // namespace starlock
