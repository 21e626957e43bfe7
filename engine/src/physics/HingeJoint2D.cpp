// Hinge settings changed while the joint runs.
#include "engine/HingeJoint2D.hpp"

#include <cmath>

#include <box2d/b2_revolute_joint.h>

#include "engine/Log.hpp"
#include "physics/PhysicsModule.hpp"

namespace engine {

// Keeps the component's fields and the running Box2D joint in step: a setter stores its value,
// then passes it on if _joint is set. Angles are in degrees here and in radians in Box2D.
void HingeJoint2D::SetUseMotor(bool v) {
    useMotor = v;
    if (auto* r = static_cast<b2RevoluteJoint*>(_joint)) r->EnableMotor(v), r->GetBodyB()->SetAwake(true);
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
    // A refused motor changes neither the field nor the joint; the negated comparison also catches
    // a NaN torque.
    if (!std::isfinite(m.motorSpeed) || !(m.maxMotorTorque >= 0) || !std::isfinite(m.maxMotorTorque))
        return Log::Error(PhysicsModule::Describe(this) +
                          ": ignoring a motor with a non-finite speed or negative torque");
    motor = m;
    if (auto* r = static_cast<b2RevoluteJoint*>(_joint)) {
        // A speed of 180 degrees per second is passed as about 3.14 radians; torque needs no
        // conversion.
        r->SetMotorSpeed(m.motorSpeed * Mathf::Deg2Rad);
        r->SetMaxMotorTorque(m.maxMotorTorque);
        r->GetBodyB()->SetAwake(true);
    }
}
void HingeJoint2D::SetUseLimits(bool v) {
    useLimits = v;
    if (auto* r = static_cast<b2RevoluteJoint*>(_joint)) r->EnableLimit(v);
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    if (!std::isfinite(l.min) || !std::isfinite(l.max))
        return Log::Error(PhysicsModule::Describe(this) + ": ignoring non-finite limits");
    // Equal limits are accepted. Box2D asserts that the lower one is not above the upper.
    if (!(l.min <= l.max))
        return Log::Error(PhysicsModule::Describe(this) + ": ignoring limits with min above max");
    limits = l;
    if (auto* r = static_cast<b2RevoluteJoint*>(_joint))
        r->SetLimits(l.min * Mathf::Deg2Rad, l.max * Mathf::Deg2Rad);
}
float HingeJoint2D::jointAngle() const {
    // Reads 0 while no joint exists.
    return _joint ? static_cast<b2RevoluteJoint*>(_joint)->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
    return _joint ? static_cast<b2RevoluteJoint*>(_joint)->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace engine
