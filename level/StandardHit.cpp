#include "level/StandardHit.hpp"

#include "level/HealthManager.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

using namespace engine;

PlayerController* StandardHit::Apply(engine::GameObject* player, const engine::GameObject* hazard, int damage,
                                     bool fromUp) {
    if (HealthManager* health = HealthManager::Instance()) health->HurtPlayer(damage);
    PlayerController* controller = player ? player->GetComponent<PlayerController>() : nullptr;
    if (!controller || !hazard) return controller;
    const Vector3 p = player->transform()->position();
    const Vector3 h = hazard->transform()->position();
    controller->knockbackCounter = controller->knockbackLength;
    controller->knockFromRight = p.x < h.x;
    // A hit that does not come from above clears the flag a projectile may have left set, so
    // that it does not turn every later knock-back downward.
    controller->knockFromUp = fromUp && p.y < h.y;
    return controller;
}

}  // namespace starlock
