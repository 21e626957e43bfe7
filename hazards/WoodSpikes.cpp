/*
 * A player's entry starts a coroutine that raises the stakes in turn. Overlapping runs share
 * _rises, which holds the latest tween of each stake under its index in wood.
 */
#include "hazards/WoodSpikes.hpp"

#include <algorithm>

#include "engine/Random.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"

namespace starlock {

using namespace engine;

void WoodSpikes::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!go || !go->CompareTag("Player")) return;
    triger = true;
    StartCoroutine(Exampt(), "Exampt");
}

Coroutine WoodSpikes::Exampt() {
    if (_rises.size() < wood.size()) _rises.resize(wood.size());
    for (std::size_t i = 0; i < wood.size(); ++i) {
        // The wait precedes the null check, so a missing stake still takes its turn: at 0.5 s, the
        // third starts about 1.5 s in.
        co_await WaitForSeconds{time};
        GameObject* stake = wood[i].Get();
        if (!stake) continue;
        // Sorting the bounds lets min and max be given in either order.
        const float target = Random::Range(std::min(min, max), std::max(min, max));
        // Two rises of one stake would fight over it: the newer one takes over.
        if (_rises[i].IsActive()) _rises[i].Kill();
        _rises[i] = Tween::MoveLocalY(stake->transform(), target, time);
    }
    triger = false;
}

}  // namespace starlock
