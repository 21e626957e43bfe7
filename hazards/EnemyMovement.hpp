#pragma once
/// A patrolling enemy that walks to a point and back for ever.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// Before the first frame, starts moving its object from where it stands to `point2` in
/// `duration` seconds at an even pace, and back, looping for ever. Without `point2`, or with a
/// `duration` of 0 or less, it stays where it is (a warning says so).
class EnemyMovement final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EnemyMovement>& f) {
        f("point2", &EnemyMovement::point2).Doc("the far end of the path");
        f("duration", &EnemyMovement::duration).Unit("s").Range(0, 3600).Doc("game time for one way");
    }

    /// The far end of the path.
    engine::Ref<engine::GameObject> point2;
    /// Seconds of game time for one way.
    float duration = 2;

    void Start() override;
};

}  // namespace starlock
