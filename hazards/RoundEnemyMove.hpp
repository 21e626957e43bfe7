#pragma once
/// A rolling enemy that rolls at a player who comes near, jumps now and then, and may carry a
/// bomb.

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

/// Every physics step: while the player is nearer than `DistanceToPlayer`, pushes its body
/// towards the player with `ForceToApply` (not when closer than 0.8 units; it keeps its
/// momentum) and, with `IsaBomb`, arms its own Bomb_Count_Down. While it moves both sideways and
/// up or down it has one jump pending: 3 to 8 seconds later it gives an extra push and leaps up
/// at `JumpEnemyHeight`. Rolling on flat ground it never jumps.
class RoundEnemyMove final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RoundEnemyMove>& f) {
        f("player", &RoundEnemyMove::player)
            .State()
            .Doc("the player's object (tagged \"Player\"), found at creation");
        f("DistanceToPlayer", &RoundEnemyMove::DistanceToPlayer)
            .Unit("units")
            .Range(0, 1000)
            .Doc("chase range: nearer than this the enemy rolls at the player");
        f("ForceToApply", &RoundEnemyMove::ForceToApply)
            .Unit("N")
            .Range(0, 100000)
            .Doc("chase force (doubled for the push of a jump)");
        f("JumpEnemyHeight", &RoundEnemyMove::JumpEnemyHeight)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("upward speed of a jump");
        f("IsaBomb", &RoundEnemyMove::IsaBomb).Doc("the enemy carries a Bomb_Count_Down that the chase arms");
        f("myRigidbody", &RoundEnemyMove::myRigidbody).State().Doc("its own body, found at creation");
        f("moveDirection", &RoundEnemyMove::moveDirection)
            .Unit("none")
            .State()
            .Doc("current chase direction (unit length, or zero when not chasing)");
    }

    /// The player's object (tagged "Player"), found at creation.
    engine::Ref<engine::GameObject> player;
    /// Chase range, world units: nearer than this the enemy rolls at the player.
    float DistanceToPlayer = 6;
    /// Chase force, newtons (doubled for the push of a jump).
    float ForceToApply = 5;
    /// Upward speed of a jump, units per second.
    float JumpEnemyHeight = 6;
    /// The enemy carries a Bomb_Count_Down that the chase arms.
    bool IsaBomb = false;
    /// Its own body, found at creation.
    engine::Ref<engine::Rigidbody2D> myRigidbody;
    /// The current chase direction (unit length, or zero when not chasing).
    engine::Vector2 moveDirection;

    /// Below this distance (world units) to the player the enemy stops pushing.
    static constexpr float kStopDistance = 0.8f;

    void Awake() override;
    /// Looks for the player again when it was not there at creation.
    void Start() override;
    void FixedUpdate() override;
    /// A pending jump ends with the behaviour.
    void OnDisable() override;
    /// A jump is waiting to happen.
    bool HasPendingJump() const { return _jumpPending; }

private:
    engine::Coroutine JumpEnemy();
    bool _jumpPending = false;
    bool _bombWarned = false;
};

}  // namespace starlock
