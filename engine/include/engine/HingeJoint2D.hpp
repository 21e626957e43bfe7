#pragma once
#include "engine/Joint2D.hpp"

namespace engine {

struct JointMotor2D {
    /// Degrees per second.
    float motorSpeed = 0;
    /// N·m (>= 0).
    float maxMotorTorque = 10000;
    static void Describe(Fields<JointMotor2D>& f) {
        f("motorSpeed", &JointMotor2D::motorSpeed).Unit("deg/s").Doc("target speed of the motor");
        f("maxMotorTorque", &JointMotor2D::maxMotorTorque)
            .Unit("N·m")
            .Range(0, 1e9)
            .Doc("largest torque the motor applies");
    }
};

struct JointAngleLimits2D {
    /// Degrees, relative to the angle the joint was made at; min <= max.
    float min = 0;
    float max = 359;
    static void Describe(Fields<JointAngleLimits2D>& f) {
        f("min", &JointAngleLimits2D::min)
            .Unit("deg")
            .Doc("lowest angle, relative to the angle the joint was made at");
        f("max", &JointAngleLimits2D::max)
            .Unit("deg")
            .Doc("highest angle, relative to the angle the joint was made at");
    }
};

/// A pin: the two anchors stay together and the bodies turn freely about them (revolute joint).
class HingeJoint2D final : public Joint2D {
public:
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;

    static void Describe(Fields<HingeJoint2D>& f) {
        f("useMotor", &HingeJoint2D::useMotor).Doc("drive the hinge with `motor`");
        f("motor", &HingeJoint2D::motor).Doc("speed and torque of the motor");
        f("useLimits", &HingeJoint2D::useLimits).Doc("keep the hinge inside `limits`");
        f("limits", &HingeJoint2D::limits).Doc("lowest and highest angle of the hinge");
    }

    void SetUseMotor(bool v);
    void SetMotor(JointMotor2D m);
    void SetUseLimits(bool v);
    void SetLimits(JointAngleLimits2D l);
    /// Angle of this body relative to the connected one since the joint was made (degrees).
    float jointAngle() const;
    /// Degrees per second.
    float jointSpeed() const;
};

}  // namespace engine
