/*
 * Looks up the player in Start, then has physics ignore the two colliders, checking the pair again
 * every frame.
 */
#include "level/DisableCollision.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Physics2D.hpp"
#include "level/LevelManager.hpp"

namespace starlock {

void DisableCollision::Start() {
    if (auto* level = LevelManager::Instance()) {
        if (engine::GameObject* p = level->GetPlayer()) Player = p;
    }
}

void DisableCollision::Update() {
    if (!Player) return;
    auto* theirs = Player->GetComponent<engine::Collider2D>();
    auto* ours = GetComponent<engine::Collider2D>();
    // Both colliders are fetched afresh and the pair is queried first, so IgnoreCollision is
    // called only when the setting is not already in force.
    if (theirs && ours && !engine::Physics2D::GetIgnoreCollision(theirs, ours))
        engine::Physics2D::IgnoreCollision(theirs, ours, true);
}

}  // namespace starlock
