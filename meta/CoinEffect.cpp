/*
 * Flies a pooled coin to the counter and returns it to the pool. OnEnable starts the flight
 * through FlyTo and keeps the tweener, whose completion despawns the coin; OnDisable kills it.
 * FlyTo and PlaceAt are static, so other code can move any object by the same rules, and both use
 * AnchoredFor when the two objects are UI.
 */
#include "meta/CoinEffect.hpp"

#include "engine/RectTransform.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"
#include "framework/AudioManager.hpp"
#include "hazards/ContentMgr.hpp"

namespace starlock {

namespace {
// Uses the rectangle's middle rather than its position, so the pivot does not matter.
engine::Vector2 ScreenCentre(const engine::RectTransform* rt) {
    engine::Rect r = rt->WorldRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// The anchoredPosition that puts the centre of `rt` on the screen point `screen`.
engine::Vector2 AnchoredFor(const engine::RectTransform* rt, engine::Vector2 screen) {
    engine::Vector2 now = ScreenCentre(rt);
    // The screen distance is divided by the world scale to get anchored units. With scale 2, a
    // centre at (100, 200), a target at (500, 100) and anchoredPosition (10, -20), the result is
    // (210, 30).
    engine::RectTransform::Frame frame = rt->WorldFrame();
    // A zero scale counts as 1 to avoid dividing by zero.
    float sx = frame.scale.x != 0 ? frame.scale.x : 1;
    float sy = frame.scale.y != 0 ? frame.scale.y : 1;
    // Screen y grows downwards, anchored y upwards.
    return {rt->anchoredPosition.x + (screen.x - now.x) / sx,
            rt->anchoredPosition.y - (screen.y - now.y) / sy};
}
}  // namespace

engine::Tweener CoinEffect::FlyTo(engine::GameObject* go, engine::GameObject* to, float duration) {
    if (!go || !to) return {};
    auto* rt = go->GetComponent<engine::RectTransform>();
    auto* targetRt = to->GetComponent<engine::RectTransform>();
    // Both objects must have a RectTransform; a mixed pair takes the world route below.
    if (rt && targetRt) {
        engine::Vector2 end = AnchoredFor(rt, ScreenCentre(targetRt));
        // The tween's callbacks hold a Ref and test it on each call, since the object may be
        // destroyed during the flight.
        engine::Ref<engine::RectTransform> ref = rt;
        return engine::Tween::To(
            rt,
            [ref]() -> engine::Vector3 {
                return ref ? engine::Vector3{ref->anchoredPosition.x, ref->anchoredPosition.y, 0}
                           : engine::Vector3{};
            },
            [ref](engine::Vector3 v) {
                if (ref) ref->anchoredPosition = {v.x, v.y};
            },
            engine::Vector3{end.x, end.y, 0}, duration);
    }
    // The target's z is dropped, so the object ends at z 0.
    engine::Vector3 p = to->transform()->position();
    return engine::Tween::Move(go->transform(), {p.x, p.y, 0}, duration);
}

void CoinEffect::PlaceAt(engine::GameObject* go, engine::GameObject* at) {
    if (!go || !at) return;
    auto* rt = go->GetComponent<engine::RectTransform>();
    auto* atRt = at->GetComponent<engine::RectTransform>();
    if (rt && atRt) {
        rt->anchoredPosition = AnchoredFor(rt, ScreenCentre(atRt));
        return;
    }
    engine::Vector3 p = at->transform()->position();
    go->transform()->SetPosition({p.x, p.y, 0});
}

void CoinEffect::Awake() {
    target = engine::GameObject::FindWithTag("CoinTarget");
}

void CoinEffect::OnEnable() {
    // Searches again when the counter was not there at Awake or has since been destroyed.
    if (!target) target = engine::GameObject::FindWithTag("CoinTarget");
    AudioManager::Instance()->Shot("star");
    engine::Ref<CoinEffect> self = this;
    // The coin goes back to the pool when its flight ends, wherever the counter sits.
    _flight = FlyTo(gameObject(), target.Get(), time).OnComplete([self] {
        if (self) ContentMgr::Instance()->Despaw(self->gameObject(), 0);
    });
    // With no target FlyTo returns an empty tweener, which would never complete, so the coin goes
    // back at once.
    if (!_flight.IsActive()) ContentMgr::Instance()->Despaw(gameObject(), 0);
}

void CoinEffect::OnDisable() {
    // Stops a coin switched off in mid-flight from being moved further; the next OnEnable starts a
    // new flight.
    _flight.Kill();
}

}  // namespace starlock
