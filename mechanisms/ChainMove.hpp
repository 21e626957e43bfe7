#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// One link of a conveyor: every physics step it moves along its own left axis at `moveSpeed`,
/// and when an object named "End" enters its trigger zone it jumps back to `startPos`. A row of
/// links makes an endless belt.
///
/// With `carryRiders`, what stands on the link (a dynamic body in solid contact on its top side:
/// the player, a crate) moves along with it by the same step, so a player standing still rides
/// at the belt's speed, one walking with it goes faster and one walking against it slower. A
/// rider on two links at once (every seam) is carried once, by the link that was switched on
/// first, so stepping from link to link neither drops nor doubles the ride. Links that jump back
/// to `startPos` take nothing with them.
class ChainMove final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ChainMove>& f) {
        f("moveSpeed", &ChainMove::moveSpeed)
            .Unit("units/s")
            .Range(-1000, 1000)
            .Doc("speed along the link's own left axis");
        f("startPos", &ChainMove::startPos)
            .Doc("where the link jumps back to when an object named \"End\" enters");
        f("carryRiders", &ChainMove::carryRiders)
            .Doc("dynamic bodies standing on the link (the player, a crate) ride along with it");
    }

    /// World units per second along the link's own left axis.
    float moveSpeed = 2.0f;
    engine::Ref<engine::Transform> startPos;
    /// Dynamic bodies standing on the link ride along with it.
    bool carryRiders = false;

    /// Whether `body` stands on this link now (as of the last physics step).
    bool Carries(const engine::Rigidbody2D* body) const;

    /// Makes room for a few riders, so carrying allocates nothing in play.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    struct Rider {
        engine::Ref<engine::Rigidbody2D> body;
        bool onTop = false;  // its last contact with the link was from above
    };
    std::vector<Rider> _riders;
    void Touch(const engine::Collision2D& collision);
    // Whether a link switched on before this one carries `body` this step.
    bool CarriedByEarlierLink(const engine::Rigidbody2D* body) const;
};

}  // namespace starlock
