/*
 * Runs a countdown in Update while a coroutine plays the ticks, then carries out the whole blast
 * in one call. Update alone lowers timeLeft; the coroutine reads it to space its ticks, and
 * _exploded ends both. The blast centre is read once and shared by the effect, the push and the
 * sight rays.
 */
#include "hazards/Bomb_Count_Down.hpp"

#include <cmath>

#include "engine/Log.hpp"
#include "engine/Objects.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "framework/AudioManager.hpp"
#include "hazards/ContentMgr.hpp"
#include "level/StandardHit.hpp"
#include "meta/ScoreManager.hpp"

namespace starlock {

using namespace engine;

namespace {
bool BombTargetIsLive(const GameObject* go) {
    return go && !go->IsDestroying();
}
}  // namespace

void Bomb_Count_Down::Start() {
    Player = GameObject::FindWithTag("Player");
    if (!Player)
        Log::Warning("Bomb_Count_Down on " + gameObject()->name +
                     ": no object tagged \"Player\" yet; the blast looks again");
    StartCoroutine(SoundBoom(), "SoundBoom");
}

Coroutine Bomb_Count_Down::SoundBoom() {
    // One pass per tick; the wait shrinks with the time left, so the ticks come closer together
    // as the blast nears (about timeLeft / 5 apart).
    while (!_exploded) {
        // With 3 s left and frames of 0.02 s the wait is 3 / 5 - 0.04 = 0.56 s.
        time = timeLeft / 5 - 2 * Time::deltaTime;
        co_await WaitForSeconds{time};
        if (_exploded) break;
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("blink");
    }
}

void Bomb_Count_Down::Update() {
    if (_exploded) return;
    timeLeft -= Time::deltaTime;
    // Exactly 0 does not set it off, so a bomb armed at 0 holds while game time stands still.
    if (timeLeft >= 0) return;
    Explode();
}

void Bomb_Count_Down::Explode() {
    _exploded = true;
    StopCoroutine("SoundBoom");
    const Vector3 centre = transform()->position();
    if (AudioManager* audio = AudioManager::Instance()) audio->Shot("boom");
    if (!deathEffect.empty()) {
        ContentMgr* pool = ContentMgr::Instance();
        if (!pool || !pool->GetItem(deathEffect, centre, transform()->rotation()))
            Log::Warning("Bomb_Count_Down on " + gameObject()->name + ": no effect \"" + deathEffect +
                         "\" in the content pool");
    }
    ScoreManager::AddPoints(pointsOnDeath);
    // The object lasts until the end of the frame, so the push and the sight rays can still use
    // it.
    Destroy(gameObject());
    // Negated so that a NaN radius stops here too.
    if (!(distanceToBomb > 0)) return;
    Push(centre);
    HurtInSight(centre);
}

void Bomb_Count_Down::Push(Vector3 centre) {
    Physics2D::OverlapCircleAll({centre.x, centre.y}, distanceToBomb, _inRadius);
    // A body is pushed once for each of its colliders in the circle.
    for (Collider2D* collider : _inRadius) {
        GameObject* go = collider->gameObject();
        Rigidbody2D* body = go->GetComponent<Rigidbody2D>();
        if (!body || go->IsDestroying()) continue;
        const Vector3 d = body->transform()->position() - centre;
        const float length = d.magnitude();
        if (!(length > 0)) continue;  // at the very centre there is no away
        const float falloff = 1 - length / kPushFalloff;
        // Past 70 units the factor would turn negative and pull bodies inwards.
        if (falloff <= 0) continue;
        // Dividing by length makes d a pure direction. With Power 10 and d = (3, 4), falloff is 1
        // - 5 / 70 = 0.929 and the force about (557, 743), 929 in total.
        const float scale = Power * 100 * falloff / length;
        body->AddRelativeForce({d.x * scale, d.y * scale});
    }
    _inRadius.clear();
}

void Bomb_Count_Down::HurtInSight(Vector3 centre) {
    const Vector2 origin{centre.x, centre.y};
    for (int i = 1; i <= kSightRays; ++i) {
        // 44 steps of 5 radians make 220, almost exactly 35 full turns (219.9), so the rays end up
        // spread evenly, about 8.2 degrees apart.
        const float a = 5.0f * static_cast<float>(i);  // radians
        const Vector2 direction{std::cos(a), std::sin(a)};
        GameObject* seen = nullptr;
        // Taking the first hit that counts relies on the hits being listed nearest first.
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, direction, distanceToBomb)) {
            if (hit.collider->isTrigger || IsOwnCollider(hit.collider)) continue;
            seen = hit.collider->gameObject();
            break;
        }
        if (!seen || !seen->CompareTag("Player")) continue;
        if (!BombTargetIsLive(Player.Get())) Player = GameObject::FindWithTag("Player");
        GameObject* player = BombTargetIsLive(Player.Get()) ? Player.Get() : seen;
        StandardHit::Apply(player, gameObject(), damageToGive);
        return;  // once per blast, however many rays reach the player
    }
}

bool Bomb_Count_Down::IsOwnCollider(const Collider2D* collider) const {
    for (const Transform* t = collider->transform(); t; t = t->parent())
        if (t == transform()) return true;
    // Covers a bomb carried by a body whose colliders are not below the bomb itself.
    const Rigidbody2D* carrier = GetComponentInParent<Rigidbody2D>();
    return carrier && collider->attachedRigidbody() == carrier;
}

}  // namespace starlock
