#pragma once
/// A screaming zone: shouts at the player and takes health a moment later. Its object is tagged
/// "Screaming", which also makes the player play its screaming animation.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Each entry of the object tagged "Player" plays "screamingZone" and takes `damageToGive`
/// hearts `TimeToWait` seconds later, even if the player has left by then.
class Screaming final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Screaming>& f) {
        f("damageToGive", &Screaming::damageToGive)
            .Unit("hearts")
            .Range(0, 1000)
            .Doc("hearts taken per entry");
        f("TimeToWait", &Screaming::TimeToWait)
            .Unit("s")
            .Range(0, 600)
            .Doc("game time from the scream to the damage");
    }

    /// Hearts taken per entry.
    int damageToGive = 1;
    /// Seconds of game time from the scream to the damage.
    float TimeToWait = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Coroutine WaitingDelay();
};

}  // namespace starlock
