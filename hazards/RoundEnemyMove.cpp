/*
 * Steers the enemy by force: each physics step recomputes moveDirection from the player's
 * position, then pushes the body with it. The same step may start the JumpEnemy coroutine, which
 * shares moveDirection and the _jumpPending flag with it.
 */
#include "hazards/RoundEnemyMove.hpp"

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Transform.hpp"
#include "hazards/Bomb_Count_Down.hpp"

namespace starlock {

using namespace engine;

void RoundEnemyMove::Awake() {
    player = GameObject::FindWithTag("Player");
    if (!myRigidbody) myRigidbody = GetComponent<Rigidbody2D>();
}

void RoundEnemyMove::Start() {
    if (!player) player = GameObject::FindWithTag("Player");
}

void RoundEnemyMove::OnDisable() {
    StopCoroutine("JumpEnemy");
    // The stopped coroutine can no longer clear the flag itself; left set, it would block every
    // jump after the behaviour is enabled again.
    _jumpPending = false;
}

void RoundEnemyMove::FixedUpdate() {
    moveDirection = {0, 0};
    Rigidbody2D* body = myRigidbody.Get();
    GameObject* target = player.Get();
    if (target && !target->IsDestroying()) {
        const Vector3 p = target->transform()->position();
        const Vector3 e = transform()->position();
        const Vector2 d{p.x - e.x, p.y - e.y};
        // With range 6 and an offset of (3, 4) the distance is 5, so the direction is (0.6, 0.8).
        // At 0.5 units the direction stays zero, but the bomb is still armed.
        if (d.magnitude() < DistanceToPlayer) {
            if (d.magnitude() > kStopDistance) moveDirection = d.normalized();
            if (IsaBomb) {
                if (auto* bomb = GetComponent<Bomb_Count_Down>()) {
                    bomb->SetEnabled(true);
                } else if (!_bombWarned) {
                    _bombWarned = true;
                    Log::Warning("RoundEnemyMove on " + gameObject()->name +
                                 ": IsaBomb is set but it carries no Bomb_Count_Down");
                }
            }
        }
    }
    if (!body) return;
    // One pending jump at a time: a step that moves diagonally while one waits starts no other.
    const Vector2 v = body->velocity();
    if (v.x != 0 && v.y != 0 && !_jumpPending) {
        _jumpPending = true;
        StartCoroutine(JumpEnemy(), "JumpEnemy");
    }
    body->AddForce(moveDirection * ForceToApply);
}

Coroutine RoundEnemyMove::JumpEnemy() {
    co_await WaitForSeconds{Random::Range(3.0f, 8.0f)};
    _jumpPending = false;
    Rigidbody2D* body = myRigidbody.Get();
    if (!body) co_return;
    // Uses the direction of the latest physics step, not the one from before the wait; if the
    // chase has ended it is zero and only the leap remains.
    body->AddForce(moveDirection * ForceToApply * 2);
    body->SetVelocity({body->velocity().x, JumpEnemyHeight});
}

}  // namespace starlock
