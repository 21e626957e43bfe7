#include "hazards/Cloud.hpp"

#include "engine/GameObject.hpp"

namespace starlock {

using namespace engine;

void Cloud::Start() {
    if (!anim) anim = GetComponent<Animator>();
}

Collider2D* Cloud::Collider() {
    // The cloud's polygon collider (any collider of its object serves).
    return GetComponent<Collider2D>();
}

void Cloud::OnCollisionStay2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    if (_fading) return;
    // A landing while the cloud re-forms starts the cycle again: the old re-forming is dropped,
    // so it cannot set the resting look on a cloud that is about to give way.
    StopCoroutine("Create");
    _fading = true;
    StartCoroutine(Fade(), "Fade");
}

Coroutine Cloud::Fade() {
    co_await WaitForSeconds{kFadeDelay};
    SetFlags(true, false, false);
    if (Collider2D* c = Collider()) c->SetIsTrigger(true);
    StartCoroutine(Create(), "Create");
}

Coroutine Cloud::Create() {
    co_await WaitForSeconds{kGoneTime};
    SetFlags(false, false, true);
    if (Collider2D* c = Collider()) c->SetIsTrigger(false);
    _fading = false;
    co_await WaitForSeconds{kCreateTime};
    SetFlags(false, true, false);
}

void Cloud::SetFlags(bool fade, bool idle, bool create) {
    Animator* a = anim.Get();
    if (!a) return;
    a->SetBool("isFade", fade);
    a->SetBool("isIdel", idle);
    a->SetBool("isCreate", create);
}

}  // namespace starlock
