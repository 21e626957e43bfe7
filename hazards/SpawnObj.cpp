/*
 * Runs one endless coroutine, launched by Start, that waits, prunes _alive and then asks the pool
 * for another item if there is room. _alive is the line's only record of what it has out, so the
 * prune must come before the cap check. A missing pool or a refused key just skips that drop.
 */
#include "hazards/SpawnObj.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Transform.hpp"
#include "hazards/ContentMgr.hpp"

namespace starlock {

using namespace engine;

void SpawnObj::Start() {
    // The floor of 1 keeps a negative maxAlive from turning into a huge size in the cast.
    _alive.reserve(static_cast<std::size_t>(std::max(maxAlive, 1)));
    StartCoroutine(Spawn(), "Spawn");
}

Vector3 SpawnObj::RandomPosition() const {
    if (!pos1) return transform()->position();
    const Vector3 a = pos1->transform()->position();
    // Without pos2 both bounds equal a.x, so drops land on pos1 itself. With ends at x = 5 and x =
    // -3, lo is -3 and hi is 5.
    const float bx = pos2 ? pos2->transform()->position().x : a.x;
    const float lo = std::min(a.x, bx), hi = std::max(a.x, bx);
    return {Random::Range(lo, hi), a.y, a.z};
}

// Repeats the test of the prune in Spawn without erasing, so the count holds between drops too,
// while _alive still lists items that have gone inactive.
int SpawnObj::AliveCount() const {
    return static_cast<int>(std::count_if(_alive.begin(), _alive.end(), [](const Ref<GameObject>& r) {
        return r.Get() && r.Get()->activeSelf() && !r.Get()->IsDestroying();
    }));
}

Coroutine SpawnObj::Spawn() {
    for (;;) {
        // A wait of 0 lasts one frame: a zero interval drops once a frame, never in a loop.
        co_await WaitForSeconds{time};
        // An inactive item counts as given back. With maxAlive 8 and 8 entries, 2 of them
        // inactive, 6 remain and the drop goes ahead.
        _alive.erase(std::remove_if(_alive.begin(), _alive.end(),
                                    [](const Ref<GameObject>& r) {
                                        return !r.Get() || !r.Get()->activeSelf() || r.Get()->IsDestroying();
                                    }),
                     _alive.end());
        if (static_cast<int>(_alive.size()) >= maxAlive) continue;
        ContentMgr* pool = ContentMgr::Instance();
        GameObject* item = pool ? pool->GetItem(arrow, RandomPosition()) : nullptr;
        if (item) {
            _alive.push_back(item);
        } else if (!_warned) {
            _warned = true;
            Log::Warning("SpawnObj on '" + gameObject()->name +
                         "': the content pool hands out nothing for '" + arrow + "'");
        }
    }
}

}  // namespace starlock
