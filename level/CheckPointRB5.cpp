/*
 * Runs the shared checkpoint steps, then chains two scale tweens: the end of the first starts a
 * coroutine that waits briefly and starts the second.
 */
#include "level/CheckPointRB5.hpp"

#include "engine/Tween.hpp"
#include "level/CheckPoint.hpp"
#include "level/IsPlayer.hpp"

namespace starlock {

using namespace engine;

void CheckPointRB5::OnTriggerEnter2D(Collider2D* other) {
    GameObject* go = other ? other->gameObject() : nullptr;
    if (!IsPlayer(go)) return;
    CheckPoint::Activate(transform());
    GameObject* first = flag_1.Get();
    if (!first) return;
    // The callback runs later, when this component may be gone or disabled, so it holds a Ref and
    // checks it.
    Ref<CheckPointRB5> self = this;
    Tween::Scale(first->transform(), Vector3{0, 0, 0}, durationTime).OnComplete([self] {
        if (CheckPointRB5* me = self.Get(); me && me->isActiveAndEnabled())
            me->StartCoroutine(me->GrowSecondFlag(), "GrowSecondFlag");
    });
}

Coroutine CheckPointRB5::GrowSecondFlag() {
    co_await WaitForSeconds{0.1f};
    if (GameObject* second = flag_2.Get()) Tween::Scale(second->transform(), Vector3{1, 1, 1}, durationTime);
}

}  // namespace starlock
