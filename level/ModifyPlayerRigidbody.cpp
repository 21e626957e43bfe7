/*
 * The trigger callbacks set the drag on whichever player body touched the zone, while the delayed
 * Restore writes to the body found on `player`, so that field must name the object holding the
 * same body.
 */
#include "level/ModifyPlayerRigidbody.hpp"

#include "engine/Log.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

namespace {
/// The body of a player that touches the zone, or null for anything else.
Rigidbody2D* PlayerBody(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    // The tag is read from the collider's own object, not from the body's, so a child collider
    // counts only if tagged itself.
    if (!go || !go->CompareTag("Player")) return nullptr;
    return other->attachedRigidbody();
}
}  // namespace

void ModifyPlayerRigidbody::Start() {
    if (!player)
        Log::Warning("ModifyPlayerRigidbody on '" + transform()->Path() +
                     "' has no player, so the drag is not set back after the player leaves");
}

void ModifyPlayerRigidbody::OnTriggerEnter2D(Collider2D* other) {
    if (Rigidbody2D* body = PlayerBody(other)) body->SetDrag(entryDrag);
}

void ModifyPlayerRigidbody::OnTriggerStay2D(Collider2D* other) {
    if (Rigidbody2D* body = PlayerBody(other)) body->SetDrag(insideDrag);
}

void ModifyPlayerRigidbody::OnTriggerExit2D(Collider2D* other) {
    if (PlayerBody(other)) StartCoroutine(Restore(), "Restore");
}

Coroutine ModifyPlayerRigidbody::Restore() {
    co_await WaitForSeconds{waitTime};
    // Resolved after the wait, so a player or body absent by then leaves the drag unchanged.
    GameObject* go = player.Get();
    if (Rigidbody2D* body = go ? go->GetComponent<Rigidbody2D>() : nullptr) body->SetDrag(afterDrag);
}

}  // namespace starlock
