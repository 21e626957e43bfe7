#pragma once
/// The base of the 2D joints. A joint ties the body on its own object to `connectedBody`, or to
/// the world when that is null. Disabling removes the constraint; enabling restores it.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Rigidbody2D.hpp"

class b2Joint;

namespace engine {

class PhysicsModule;

class Joint2D : public Behaviour {
public:
    Joint2D() : Behaviour(PhysicsPart::Joint) {}

    /// The other body; null = the world.
    Ref<Rigidbody2D> connectedBody;
    /// Anchor in this body's local space.
    Vector2 anchor;
    /// Anchor in the connected body's local space (world space when connected to the world).
    Vector2 connectedAnchor;
    /// Work connectedAnchor out from `anchor` when the joint is made (then it keeps that value).
    bool autoConfigureConnectedAnchor = true;
    /// Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    static void Describe(Fields<Joint2D>& f) {
        f("connectedBody", &Joint2D::connectedBody).Doc("the other body; null = the world");
        f("anchor", &Joint2D::anchor).Unit("units").Doc("anchor in this body's local space");
        f("connectedAnchor", &Joint2D::connectedAnchor)
            .Unit("units")
            .Doc("anchor in the connected body's local space (world space when connected to the world)");
        f("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
            .Doc("work connectedAnchor out from `anchor` when the joint is made");
        f("enableCollision", &Joint2D::enableCollision)
            .Doc("the two joined bodies still collide with each other");
    }

    /// The body on this object.
    Rigidbody2D* attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }
    /// Rebuilds the constraint with the current settings.
    void Rebuild();
    bool isConnected() const { return _joint != nullptr; }
    /// Reaction force of the last step (N).
    Vector2 reactionForce() const;
    float reactionTorque() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend class PhysicsModule;
    friend class Rigidbody2D;
    PhysicsModule* _module = nullptr;
    b2Joint* _joint = nullptr;
    int _index = -1;
    Rigidbody2D* _bodyA = nullptr;
    Rigidbody2D* _bodyB = nullptr;
    bool _anchorConfigured = false;
    bool _inModule = false;
};

}  // namespace engine
