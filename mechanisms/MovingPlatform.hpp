#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// Moves `platform` through its waypoints in order, in straight lines at `moveSpeed`, and loops
/// from the last back to the first, one physics step at a time. It starts from the point at
/// `pointSelection`. With no points it stays where it is (a warning says so).
class MovingPlatform final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<MovingPlatform>& f) {
        f("platform", &MovingPlatform::platform).Doc("the platform moved");
        f("moveSpeed", &MovingPlatform::moveSpeed)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("speed towards the next point");
        f("currentPoint", &MovingPlatform::currentPoint).State().Doc("the point headed for");
        f("points", &MovingPlatform::points).Doc("the points visited in turn");
        f("pointSelection", &MovingPlatform::pointSelection)
            .Unit("none")
            .Range(0, 1000)
            .Doc("index into `points` of `currentPoint`; the scene may set where to start");
    }

    engine::Ref<engine::Transform> platform;
    float moveSpeed = 3.0f;
    /// The point headed for (state).
    engine::Ref<engine::Transform> currentPoint;
    std::vector<engine::Ref<engine::Transform>> points;
    /// Index into `points` of `currentPoint`; the scene may set where to start.
    int pointSelection = 0;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace starlock
