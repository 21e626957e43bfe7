/*
 * Answers the start of a contact with the player by passing damageToGive to HealthManager, then
 * clears knockFromRight on the player's controller. Either step is skipped when its component is
 * missing.
 */
#include "level/DiePlayerOnWater.hpp"

#include "engine/GameObject.hpp"
#include "level/HealthManager.hpp"
#include "level/IsPlayer.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

using namespace engine;

void DiePlayerOnWater::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!IsPlayer(other)) return;
    if (HealthManager* health = HealthManager::Instance()) health->HurtPlayer(damageToGive);
    if (auto* player = other->GetComponent<PlayerController>()) player->knockFromRight = false;
}

}  // namespace starlock
