/*
 * Swaps the closed chest for its opened object after a short pause in which the opening animation
 * can show.
 */
#include "mechanisms/ChessController.hpp"

#include "engine/Collision2D.hpp"

namespace starlock {

void ChessController::Start() {
    anim = GetComponent<engine::Animator>();
}

void ChessController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (anim) anim->SetTrigger("isOpen");
    StartCoroutine(OpenChest(), "OpenChest");
}

engine::Coroutine ChessController::OpenChest() {
    co_await engine::WaitForSeconds{0.2f};
    if (chessOpened) chessOpened->SetActive(true);
    // This object goes last, since it carries the animator and runs this coroutine.
    gameObject()->SetActive(false);
}

}  // namespace starlock
