#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/BoxCollider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"
#include "engine/Transform.hpp"
#include "mechanisms/FixedWheelController.hpp"

namespace starlock {

/// One platform of a rope elevator: two platforms hung from one rope over two wheels, like a
/// balance. Whatever lies on a platform (in solid contact, with a rigid body) weighs it down and
/// rides along as its child; each frame the heavier platform sinks and its sibling rises by
/// `speed`, unless a ray under the sinking one or above the rising one meets an obstacle. Only
/// the chain links below the wheel show.
///
/// The platform sits at the origin of its parent object, which the elevator moves (it carries
/// the platform and its hanging links). Give the platform a box collider and no dynamic body.
class RopeElevator final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RopeElevator>& f) {
        f("fixedWheel", &RopeElevator::fixedWheel).Doc("the wheel above this platform");
        f("fixedWheelController", &RopeElevator::fixedWheelController)
            .State()
            .Doc("the wheel's controller, taken from fixedWheel before the first frame");
        f("siblingRopeElevator", &RopeElevator::siblingRopeElevator)
            .Doc("the other platform of the pair; the two name each other");
        f("speed", &RopeElevator::speed)
            .Unit("units/frame")
            .Range(0, 10)
            .Doc("distance the pair moves per frame at 60 Hz (scaled by the frame time)");
        f("skinWidth", &RopeElevator::skinWidth)
            .Unit("units")
            .Range(0.001, 1)
            .Doc("gap to the rays that look for obstacles, and their length");
        f("collisionMask", &RopeElevator::collisionMask).Doc("layers that stop the platform");
        f("collider", &RopeElevator::collider)
            .State()
            .Doc("the platform's own box collider, taken before the first frame");
        f("chains", &RopeElevator::chains).Doc("the links that hang from the wheel to this platform");
        f("sumWeight", &RopeElevator::sumWeight)
            .Unit("kg")
            .State()
            .Doc("summed mass of the bodies lying on or touching the platform");
        f("parentTrans", &RopeElevator::parentTrans)
            .State()
            .Doc("the platform's parent, taken before the first frame (the platform itself without one)");
    }

    /// The wheel above this platform.
    engine::Ref<engine::GameObject> fixedWheel;
    /// The wheel's controller, taken from fixedWheel before the first frame.
    engine::Ref<FixedWheelController> fixedWheelController;
    /// The other platform of the pair; the two name each other.
    engine::Ref<RopeElevator> siblingRopeElevator;
    /// World units the pair moves per frame at 60 Hz (scaled by the frame time).
    float speed = 0;
    /// World units: the gap to the rays that look for obstacles, and their length.
    float skinWidth = 0.04f;
    /// Layers that stop the platform.
    engine::LayerMask collisionMask;
    /// The platform's own box collider, taken before the first frame.
    engine::Ref<engine::BoxCollider2D> collider;
    /// The links that hang from the wheel to this platform.
    std::vector<engine::Ref<engine::GameObject>> chains;
    /// Summed mass (kg) of the bodies lying on or touching the platform.
    float sumWeight = 0;
    /// The platform's parent, taken before the first frame (the platform itself without one).
    engine::Ref<engine::Transform> parentTrans;

    float SumWeight() const { return sumWeight; }
    /// Overrides the weight until the next contact begins or ends.
    void SetSumWeight(float value) { sumWeight = value; }

    /// Moves the platform one step in `dir` (a unit vector, up or down) and tells its wheel.
    void Moving(engine::Vector2 dir);
    bool CanMoveUpwards() const;
    bool CanMoveDownwards() const;
    /// Casts 100 rays of skinWidth along `dir` from height `yPos`, spread across the platform's
    /// width but 2 x skinWidth at each side. True when one meets a collider of collisionMask
    /// (going up, the player and stones it lifts do not count).
    bool ExistBarrier(engine::Vector2 dir, float yPos) const;
    /// Shows exactly the hanging links that are below the wheel.
    void UpdateChain();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

private:
    /// A body on the platform, counted once however many of its colliders touch.
    struct Rider {
        engine::Ref<engine::Rigidbody2D> body;
        int contacts = 0;
        float mass = 0;
    };
    /// The platform's box in world units, from its transform (current even between steps).
    engine::Bounds2D Box() const;
    void Release(Rider& rider);
    void Reweigh();
    std::vector<Rider> _riders;
    bool _moving = false;  // moved in the last frame (for the creak when it starts)
};

}  // namespace starlock
