/*
 * Moves a hammer between two marker objects: the trigger callbacks only govern moveOn, and Update
 * picks target and speed from it each frame. Entering sets the flag at once, while leaving clears
 * it through WaitTime.
 */
#include "hazards/EventPointForHammer.hpp"

#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

namespace {
bool NamedPlayer(const Collider2D* other) {
    return other && other->gameObject() && other->gameObject()->name == "Player";
}
}  // namespace

void EventPointForHammer::OnTriggerEnter2D(Collider2D* other) {
    if (NamedPlayer(other)) moveOn = true;
}

void EventPointForHammer::OnTriggerExit2D(Collider2D* other) {
    if (NamedPlayer(other)) StartCoroutine(WaitTime(), "WaitTime");
}

Coroutine EventPointForHammer::WaitTime() {
    co_await WaitForSeconds{1.0f};
    moveOn = false;
}

void EventPointForHammer::Update() {
    if (!hammer || !startPos || !endPos) return;
    Transform* t = hammer->transform();
    const Vector3 target = (moveOn ? endPos : startPos)->transform()->position();
    // With moveSpeed 6 the strike covers 6 units per second and the return 2.
    const float speed = moveOn ? moveSpeed : moveSpeed / 3.0f;
    t->SetPosition(Vector3::MoveTowards(t->position(), target, speed * Time::deltaTime));
}

}  // namespace starlock
