#pragma once
/// The trigger zone that drives a hammer: it slams while the player is under it and creeps back
/// once the player has gone.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

/// When the object named "Player" enters the zone the hammer strikes: it moves straight towards
/// `endPos` at `moveSpeed` and holds there. 1 s after the player leaves it returns towards
/// `startPos` at a third of that speed. It stops exactly on its target. A player who comes back
/// within that second still sees it return when the second ends; the next entry strikes again.
class EventPointForHammer final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EventPointForHammer>& f) {
        f("hammer", &EventPointForHammer::hammer).Doc("the hammer object that moves");
        f("startPos", &EventPointForHammer::startPos).Doc("marks the hammer's rest point");
        f("endPos", &EventPointForHammer::endPos).Doc("marks the hammer's strike point");
        f("moveOn", &EventPointForHammer::moveOn).State().Doc("true while the hammer strikes");
        f("moveSpeed", &EventPointForHammer::moveSpeed)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("speed of the strike (the return takes a third of it)");
    }

    /// The hammer object that moves.
    engine::Ref<engine::GameObject> hammer;
    /// Marks the hammer's rest point.
    engine::Ref<engine::GameObject> startPos;
    /// Marks the hammer's strike point.
    engine::Ref<engine::GameObject> endPos;
    /// True while the hammer strikes.
    bool moveOn = false;
    /// World units per second of the strike (the return takes a third of it).
    float moveSpeed = 6;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void Update() override;

private:
    engine::Coroutine WaitTime();
};

}  // namespace starlock
