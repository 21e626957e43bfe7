/*
 * Applies a steady sideways force each physics step, caching the wheel's body and looking it up
 * again when Wheely changes.
 */
#include "mechanisms/PushButton01.hpp"

namespace starlock {

void PushButton01::FixedUpdate() {
    engine::GameObject* wheel = Wheely.Get();
    if (!wheel) return;
    if (!_wheel || _wheel->gameObject() != wheel) _wheel = wheel->GetComponent<engine::Rigidbody2D>();
    if (_wheel) _wheel->AddForce({ressortdown ? -kForce : kForce, 0});
}

}  // namespace starlock
