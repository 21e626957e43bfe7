#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// A passage opened by the key: once the key is held, the first thing to enter this zone sends
/// `platformMove1` to `pos1` and `platformMove2` to `pos2` over `durationPlatformMove`, and uses
/// the key up. A level with this behaviour starts without the key.
class EventOpenDoorKey final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EventOpenDoorKey>& f) {
        f("platformMove1", &EventOpenDoorKey::platformMove1)
            .Doc("first platform that moves when the key opens the door");
        f("platformMove2", &EventOpenDoorKey::platformMove2)
            .Doc("second platform that moves when the key opens the door");
        f("pos1", &EventOpenDoorKey::pos1).Doc("where the first platform goes");
        f("pos2", &EventOpenDoorKey::pos2).Doc("where the second platform goes");
        f("durationPlatformMove", &EventOpenDoorKey::durationPlatformMove)
            .Unit("s")
            .Range(0, 600)
            .Doc("time the platforms take to move");
    }

    engine::Ref<engine::Transform> platformMove1, platformMove2, pos1, pos2;
    float durationPlatformMove = 1.0f;
    /// The key has been picked up (shared by every passage of the level).
    static inline bool isCollectedKey = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
