#pragma once

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// A treasure chest that opens when the player touches it: the animator trigger "isOpen" fires
/// and 0.2 s later the chest is replaced by its opened form.
class ChessController final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ChessController>& f) {
        f("anim", &ChessController::anim)
            .Doc("the chest's animator (taken from its own object before the first frame)");
        f("chessOpened", &ChessController::chessOpened)
            .Doc("the opened chest, inactive until the chest opens");
    }

    /// The chest's animator (taken from its own object before the first frame).
    engine::Ref<engine::Animator> anim;
    /// The opened chest, inactive until the chest opens.
    engine::Ref<engine::GameObject> chessOpened;

    void Start() override;
    /// A solid contact with an object tagged "Player" opens the chest.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Coroutine OpenChest();
};

}  // namespace starlock
