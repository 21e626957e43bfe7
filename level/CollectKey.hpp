#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// The key: when the player touches it, the key is held (EventOpenDoorKey.isCollectedKey), it
/// stops spinning, turns upright (0.5 s), flies to `target` (`move` s), then spins again and
/// shrinks away (2 s). It is picked up once.
class CollectKey final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CollectKey>& f) {
        f("target", &CollectKey::target).Doc("where the key flies to");
        f("move", &CollectKey::move).Unit("s").Range(0, 60).Doc("time of the flight");
    }

    engine::Ref<engine::Transform> target;
    /// Seconds of the flight.
    float move = 1.0f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool _taken = false;
};

}  // namespace starlock
