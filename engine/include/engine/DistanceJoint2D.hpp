#pragma once
#include "engine/Joint2D.hpp"

namespace engine {

/// Keeps the two anchors `distance` apart (a rod), or at most that far (a rope, maxDistanceOnly).
/// Unlike the hinge, connectedAnchor is not worked out by default: it is the connected body's
/// origin (or the world point (0, 0)) unless the scene sets it or autoConfigureConnectedAnchor.
class DistanceJoint2D final : public Joint2D {
public:
    DistanceJoint2D() { autoConfigureConnectedAnchor = false; }
    /// > 0 (at least 0.005); measured when the joint is made if autoConfigureDistance.
    float distance = 1;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;

    static void Describe(Fields<DistanceJoint2D>& f) {
        f("distance", &DistanceJoint2D::distance).Unit("units").Doc("length kept between the anchors");
        f("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
            .Doc("measure `distance` when the joint is made");
        f("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly)
            .Doc("keep the bodies at most `distance` apart (a rope) instead of exactly");
    }
    void SetDistance(float d) {
        distance = d;
        autoConfigureDistance = false;
        Rebuild();
    }

private:
    friend class PhysicsModule;
    bool _distanceConfigured = false;
};

}  // namespace engine
