/*
 * Shuttles the object by chaining two tweens: the completion callback of each leg starts the
 * other, with no per-frame update. Start validates the setup once and sets off the first leg. If a
 * leg's target object is gone when that leg should begin, no tween starts and the shuttle ends
 * there.
 */
#include "hazards/SpiderClimb.hpp"

#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "engine/Tween.hpp"

namespace starlock {

using namespace engine;

void SpiderClimb::Start() {
    _usable = point1 && point2 && duration > 0;
    if (!_usable) {
        Log::Warning("SpiderClimb on " + gameObject()->name +
                     ": needs point1, point2 and a duration above 0");
        return;
    }
    Climb();
}

void SpiderClimb::Climb() {
    // The target position is read once per leg, so a moved end point counts from the next leg
    // towards it.
    GameObject* end = point2.Get();
    if (!_usable || !end) return;
    // ComeBack relies on this lookup and does none itself.
    if (!anim) anim = GetComponentInChildren<Animator>();
    if (Animator* a = anim.Get()) a->SetBool("isClimb", false);
    // Tied to this behaviour as well, so that the next leg never starts for a removed climber.
    Tween::Move(transform(), end->transform()->position(), duration).SetTarget(this).OnComplete([this] {
        ComeBack();
    });
}

void SpiderClimb::ComeBack() {
    GameObject* start = point1.Get();
    if (!_usable || !start) return;
    if (Animator* a = anim.Get()) a->SetBool("isClimb", true);
    Tween::Move(transform(), start->transform()->position(), duration).SetTarget(this).OnComplete([this] {
        Climb();
    });
}

}  // namespace starlock
