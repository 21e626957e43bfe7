#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// A drag zone (a trigger): changes how much the player's body is slowed (its linear drag) while
/// it is inside and for a while after it leaves. The player moves by force, so the drag sets its
/// top speed: a lower drag than the player's own speeds it up, a higher one slows it down.
///
/// On entry the drag becomes `entryDrag`, every physics step inside `insideDrag`, and `waitTime`
/// seconds after leaving `player`'s drag becomes `afterDrag`. A restore already waiting still
/// comes at its time when the player is back inside (the next step inside sets insideDrag again).
/// The defaults suit a body whose usual drag is about 2.5; for our player (drag 15) give a zone
/// the values its level intends, and afterDrag 15 to give the player its own drag back.
class ModifyPlayerRigidbody final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ModifyPlayerRigidbody>& f) {
        f("waitTime", &ModifyPlayerRigidbody::waitTime)
            .Unit("s")
            .Range(0, 3600)
            .Doc("game time after leaving before the drag becomes afterDrag");
        f("player", &ModifyPlayerRigidbody::player).Doc("the player, whose body gets afterDrag");
        f("entryDrag", &ModifyPlayerRigidbody::entryDrag)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("drag at the moment the player enters");
        f("insideDrag", &ModifyPlayerRigidbody::insideDrag)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("drag while the player stays inside");
        f("afterDrag", &ModifyPlayerRigidbody::afterDrag)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("drag from waitTime after the player left");
    }

    /// Seconds of game time after leaving before the drag becomes afterDrag.
    float waitTime = 0;
    /// The player, whose body gets afterDrag.
    engine::Ref<engine::GameObject> player;
    /// Drag at the moment the player enters (1/s).
    float entryDrag = 1.5f;
    /// Drag while the player stays inside (1/s).
    float insideDrag = 1.0f;
    /// Drag from waitTime after the player left (1/s).
    float afterDrag = 2.5f;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    engine::Coroutine Restore();
};

}  // namespace starlock
