/*
 * Disables the piece's hinge on either of two signals: a solid contact with the player, or the
 * player's ground check reaching the piece. Both end in TearLoose, and once the hinge is off
 * FixedUpdate returns early.
 */
#include "mechanisms/BreakHingeJoint.hpp"

#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/HingeJoint2D.hpp"
#include "engine/Objects.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void BreakHingeJoint::Start() {
    _player = FindObjectOfType<PlayerController>();
}

void BreakHingeJoint::TearLoose() {
    if (auto* hinge = GetComponent<HingeJoint2D>()) hinge->SetEnabled(false);
}

void BreakHingeJoint::FixedUpdate() {
    const HingeJoint2D* hinge = GetComponent<HingeJoint2D>();
    const PlayerController* player = _player.Get();
    // Requiring isGrounded keeps a player who merely passes close by in the air from tearing the
    // piece loose here.
    if (!hinge || !hinge->enabled() || !player || !player->isGrounded) return;
    if (player->gameObject()->name != "Player") return;
    const GameObject* marker = player->GroundCheck.Get();
    if (!marker) return;
    const Vector3 c = marker->transform()->position();
    for (Collider2D* collider : gameObject()->ComponentsOf<Collider2D>()) {
        if (!collider->enabled() || collider->isTrigger || !collider->isSimulated()) continue;
        // The ground check is a circle, so a radius of 0.2 reaches a collider 0.15 away but not
        // one at 0.25.
        if (collider->Distance({c.x, c.y}) <= player->groundCheckRadius) {
            TearLoose();
            return;
        }
    }
}

void BreakHingeJoint::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->name != "Player") return;
    TearLoose();
}

}  // namespace starlock
