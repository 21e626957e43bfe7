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
        f("frequency", &FixedJoint2D::frequency);
        f("dampingRatio", &FixedJoint2D::dampingRatio);
    }
};

}  // namespace engine
