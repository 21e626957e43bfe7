#pragma once
#include "engine/Joint2D.hpp"

namespace engine {

/// Holds the two bodies at their relative position and angle (weld joint). frequency 0 = rigid.
class FixedJoint2D final : public Joint2D {
public:
    /// Spring frequency in Hz (>= 0; 0 = rigid).
    float frequency = 0;
    /// Damping ratio 0..1.
    float dampingRatio = 0;

    static void Describe(Fields<FixedJoint2D>& f) {
        f("frequency", &FixedJoint2D::frequency).Unit("Hz").Range(0, 1000).Doc("spring frequency; 0 = rigid");
        f("dampingRatio", &FixedJoint2D::dampingRatio)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("damping ratio of the spring");
    }
};

}  // namespace engine
