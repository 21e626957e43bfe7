// Joints: the module builds the Box2D joint of each kind (hinge, distance, fixed) from its settings.
#include "engine/Joint2D.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Log.hpp"
#include "engine/Transform.hpp"
#include "physics/Convert.hpp"
#include "physics/PhysicsModule.hpp"

namespace engine {
using namespace physics;
namespace {
// A local anchor scaled by the object's scale (anchors are in the object's local space).
b2Vec2 Scaled(const Rigidbody2D* rb, Vector2 a) {
    // Box2D bodies have no scale, so it is multiplied into the anchor here: anchor (1, 0.5) on an
    // object scaled (2, 2) becomes (2, 1) in body space.
    Vector3 s = rb->transform()->lossyScale();
    return {a.x * s.x, a.y * s.y};
}
// Inverse of Scaled. An axis whose scale is 0 yields 0 instead of a division by zero. With scale
// (2, 4), the body-space point (3, 2) gives the anchor (1.5, 0.5).
Vector2 Unscaled(const Rigidbody2D* rb, b2Vec2 a) {
    Vector3 s = rb->transform()->lossyScale();
    return {s.x != 0 ? a.x / s.x : 0, s.y != 0 ? a.y / s.y : 0};
}
}  // namespace

// The joint is listed even when BuildJoint can make nothing yet, so that BuildPendingJoints can
// try again later. _index is its slot in _joints, which RemoveJoint needs.
void PhysicsModule::AddJoint(Joint2D* j) {
    if (j->_inModule) return;
    j->_inModule = true;
    j->_module = this;
    j->_index = static_cast<int>(_joints.size());
    _joints.push_back(j);
    BuildJoint(j);
}

void PhysicsModule::RemoveJoint(Joint2D* j) {
    if (!j->_inModule) return;
    DestroyJoint(j);
    j->_inModule = false;
    size_t i = static_cast<size_t>(j->_index);
    // The last joint fills the gap, so removal takes constant time but does not keep the order.
    // Removing index 1 of 5 moves the joint at index 4 to slot 1 and corrects its _index.
    if (i + 1 != _joints.size()) {
        _joints[i] = _joints.back();
        _joints[i]->_index = static_cast<int>(i);
    }
    _joints.pop_back();
    j->_index = -1;
    j->_module = nullptr;
}

void PhysicsModule::DestroyJoint(Joint2D* j) {
    if (j->_joint) _world.DestroyJoint(j->_joint);
    j->_joint = nullptr;
    j->_bodyA = j->_bodyB = nullptr;
}

void PhysicsModule::BuildPendingJoints() {
    // The body check keeps a joint without a Rigidbody2D from logging its error at every retry.
    for (Joint2D* j : _joints)
        if (!j->_joint && j->GetComponent<Rigidbody2D>()) BuildJoint(j);
}

// The old Box2D joint goes first, so a rebuild that fails a check below leaves _joint null and not
// a joint with outdated settings.
void PhysicsModule::BuildJoint(Joint2D* j) {
    DestroyJoint(j);
    if (!j->_inModule) return;
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    if (!own || !own->_body) {
        if (!own) Log::Error(Describe(j) + ": needs a Rigidbody2D on its object; the joint is left out");
        return;  // a disabled body: built when it comes back
    }
    Rigidbody2D* other = j->connectedBody.Get();
    if (other == own) {
        Log::Error(Describe(j) + ": connectedBody is its own body; the joint is left out");
        return;
    }
    if (other && !other->_body) return;  // built when that body is enabled
    if (!Finite(j->anchor) || !Finite(j->connectedAnchor)) {
        Log::Error(Describe(j) + ": anchors must be finite; the joint is left out");
        return;
    }
    b2Body* ob = own->_body;
    // _ground is a static, unrotated body at the origin, so its local points are world points.
    // That is why connectedAnchor is taken unscaled, as a world position, when no body is
    // connected.
    b2Body* cb = other ? other->_body : _ground;
    // Sync both bodies to their transforms first (moved objects, same frame).
    b2Vec2 localOwn = Scaled(own, j->anchor);
    b2Vec2 worldAnchor = ob->GetWorldPoint(localOwn);
    if (j->autoConfigureConnectedAnchor || !j->_anchorConfigured) {
        // While this is on, each build works the connected anchor out again from the current pose.
        if (j->autoConfigureConnectedAnchor) {
            b2Vec2 lc = cb->GetLocalPoint(worldAnchor);
            j->connectedAnchor = other ? Unscaled(other, lc) : V(worldAnchor);
        }
        j->_anchorConfigured = true;
    }
    b2Vec2 localOther = other ? Scaled(other, j->connectedAnchor) : B(j->connectedAnchor);

    b2Joint* made = nullptr;
    // Hinge and weld both hold the two anchors together and measure angles from the current pose.
    auto PinAnglesAndAnchors = [&](auto& d) {
        d.bodyA = cb;
        d.bodyB = ob;
        d.localAnchorA = localOther;
        d.localAnchorB = localOwn;
        // Box2D takes the joint angle as B's angle minus A's minus this reference, so the joint
        // starts at 0: own body at 30 degrees, connected body at 10, reference 20.
        d.referenceAngle = ob->GetAngle() - cb->GetAngle();
        d.collideConnected = j->enableCollision;
    };
    if (auto* h = dynamic_cast<HingeJoint2D*>(j)) {
        // Body A is the connected one, so the joint angle is ours relative to it.
        b2RevoluteJointDef d;
        PinAnglesAndAnchors(d);
        // Written as !(x >= 0) so that NaN fails too. Motor and limit values are checked even when
        // useMotor and useLimits are off.
        if (!std::isfinite(h->motor.motorSpeed) || !(h->motor.maxMotorTorque >= 0) ||
            !std::isfinite(h->motor.maxMotorTorque)) {
            Log::Error(Describe(j) +
                       ": motor needs a finite speed and maxMotorTorque >= 0; the joint is left out");
            return;
        }
        if (!std::isfinite(h->limits.min) || !std::isfinite(h->limits.max)) {
            Log::Error(Describe(j) + ": limits must be finite; the joint is left out");
            return;
        }
        if (h->limits.min > h->limits.max) {
            Log::Error(Describe(j) + ": limits.min " + std::to_string(h->limits.min) +
                       " is above limits.max " + std::to_string(h->limits.max) + "; the joint is left out");
            return;
        }
        d.enableMotor = h->useMotor;
        // The settings are in degrees and Box2D works in radians: 90 degrees per second becomes
        // about 1.571.
        d.motorSpeed = h->motor.motorSpeed * Mathf::Deg2Rad;
        d.maxMotorTorque = h->motor.maxMotorTorque;
        d.enableLimit = h->useLimits;
        d.lowerAngle = h->limits.min * Mathf::Deg2Rad;
        d.upperAngle = h->limits.max * Mathf::Deg2Rad;
        made = _world.CreateJoint(&d);
    } else if (auto* dj = dynamic_cast<DistanceJoint2D*>(j)) {
        b2DistanceJointDef d;
        d.bodyA = ob;
        d.bodyB = cb;
        d.localAnchorA = localOwn;
        d.localAnchorB = localOther;
        d.collideConnected = j->enableCollision;
        if (dj->autoConfigureDistance && !dj->_distanceConfigured) {
            dj->distance = b2Distance(worldAnchor, cb->GetWorldPoint(localOther));
            dj->_distanceConfigured = true;
        }
        if (!(dj->distance >= b2_linearSlop) || !std::isfinite(dj->distance)) {
            Log::Error(Describe(j) +
                       ": distance must be a finite number >= " + std::to_string(b2_linearSlop) + ", found " +
                       std::to_string(dj->distance) + "; the joint is left out");
            return;
        }
        d.length = dj->distance;
        d.maxLength = dj->distance;
        // Equal minimum and maximum make a rigid rod; a minimum of 0 makes a rope that goes slack
        // below the distance.
        d.minLength = dj->maxDistanceOnly ? 0.0f : dj->distance;
        d.stiffness = 0;
        d.damping = 0;
        made = _world.CreateJoint(&d);
    } else if (auto* fj = dynamic_cast<FixedJoint2D*>(j)) {
        if (!(fj->frequency >= 0) || !std::isfinite(fj->frequency) || !(fj->dampingRatio >= 0) ||
            !std::isfinite(fj->dampingRatio)) {
            Log::Error(Describe(j) + ": frequency and dampingRatio must be >= 0; the joint is left out");
            return;
        }
        b2WeldJointDef d;
        PinAnglesAndAnchors(d);
        // With frequency 0 the stiffness keeps its default of 0, which Box2D treats as a rigid
        // weld.
        if (fj->frequency > 0)
            b2AngularStiffness(d.stiffness, d.damping, fj->frequency, fj->dampingRatio, cb, ob);
        made = _world.CreateJoint(&d);
    } else {
        Log::Error(Describe(j) + ": unknown joint kind");
        return;
    }
    j->_joint = made;
    j->_bodyA = own;
    j->_bodyB = other;
    // A sleeping body would not react to the new joint until something else woke it.
    ob->SetAwake(true);
    cb->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------
// Joint2D

void Joint2D::OnEnable() {
    if (PhysicsModule* m = PhysicsModule::Current()) m->AddJoint(this);
}
void Joint2D::OnDisable() {
    // Goes through the module that AddJoint stored, not Current(), so the joint leaves the same
    // module it joined.
    if (_module && _inModule) _module->RemoveJoint(this);
}
void Joint2D::OnDestroy() {
    OnDisable();
}
void Joint2D::Rebuild() {
    if (_module && _inModule) _module->BuildJoint(this);
}
Vector2 Joint2D::reactionForce() const {
    if (!_joint) return {};
    // Box2D keeps the impulse of the last step, and the inverse step time turns it into a force:
    // an impulse of 0.5 over 0.02 s is 25.
    return V(_joint->GetReactionForce(1.0f / _module->lastStepSeconds()));
}
float Joint2D::reactionTorque() const {
    return _joint ? _joint->GetReactionTorque(1.0f / _module->lastStepSeconds()) : 0.0f;
}

}  // namespace engine
