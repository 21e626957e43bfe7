/*
 * Turns the player's touch into a held key, kept in the static flag that EventOpenDoorKey reads,
 * and queues the key's closing animation; without a `target` the flight is left out.
 */
#include "level/CollectKey.hpp"

#include "engine/Collider2D.hpp"
#include "engine/GameObject.hpp"
#include "engine/Tween.hpp"
#include "level/EventOpenDoorKey.hpp"
#include "mechanisms/Rotate_Object.hpp"

namespace starlock {

void CollectKey::OnTriggerEnter2D(engine::Collider2D* other) {
    if (_taken || !other || !other->gameObject()->CompareTag("Player")) return;
    _taken = true;
    EventOpenDoorKey::isCollectedKey = true;
    engine::Ref<Rotate_Object> spin = GetComponent<Rotate_Object>();
    // Off until the callback below, so that it doesn't work against the tween that turns the key
    // to zero rotation.
    if (spin) spin->SetEnabled(false);
    engine::Transform* t = transform();
    engine::Sequence s = engine::Tween::NewSequence();
    s.Append(engine::Tween::Rotate(t, {0, 0, 0}, 0.5f));
    if (target) s.Append(engine::Tween::Move(t, target->position(), move));
    s.AppendCallback([spin] {
        if (spin) spin->SetEnabled(true);
    });
    s.Append(engine::Tween::Scale(t, 0.0f, 2.0f));
    s.SetTarget(gameObject());
}

}  // namespace starlock
