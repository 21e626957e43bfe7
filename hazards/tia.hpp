#pragma once

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/LineRenderer.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Physics2D.hpp"
#include "mechanisms/RopeMove.hpp"

namespace starlock {

/// The light ray: from a fixed point along `direction`, reflected off mirrors (tagged "guong"),
/// drawn through the line renderer on its object as a polyline traced anew every frame. While
/// the beam ends on a light receiver (tagged "pos") it powers that receiver's RopeMove; a frame
/// whose beam ends on anything else that is not a mirror switches it off again, one that ends in
/// free space or at the reflection bound leaves it as it was.
class tia final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<tia>& f) {
        f("maxReflections", &tia::maxReflections)
            .Unit("count")
            .Range(0, kReflectionCap)
            .Doc("bound on the hit points of one frame: a trace stops after maxReflections + 1 hits");
        f("currentReflections", &tia::currentReflections)
            .Unit("count")
            .State()
            .Doc("hit points counted in the current frame");
        f("startPoint", &tia::startPoint)
            .Unit("units")
            .State()
            .Doc("world position of the beam's origin, taken before the first frame");
        f("direction", &tia::direction).Unit("none").Doc("direction of the first ray (any length but zero)");
        f("Points", &tia::Points)
            .Unit("units")
            .State()
            .Doc("the current frame's polyline, world units, z = 0");
        f("defaultRayDistance", &tia::defaultRayDistance)
            .Unit("units")
            .Range(0, 100000)
            .Doc("length of every ray, and of the free end after a mirror");
        f("hitMask", &tia::hitMask)
            .Doc("layers the light stops on (mirrors and receivers must be among them)");
        f("lr", &tia::lr).State().Doc("draws Points; found on the object before the first frame");
        f("ropeMove", &tia::ropeMove).State().Doc("the receiver's rope mover last powered");
    }

    /// World units: the drawn length of a beam whose first ray meets nothing.
    static constexpr int Infinity = 999;
    /// Most reflections a scene may ask for; the trace never goes further.
    static constexpr int kReflectionCap = 1000;

    /// Bound on the hit points of one frame: a trace stops after maxReflections + 1 hits.
    int maxReflections = 10;
    /// Hit points counted in the current frame.
    int currentReflections = 0;
    /// World position of the beam's origin, taken before the first frame (later moves of the
    /// object do not move the beam).
    engine::Vector2 startPoint;
    /// Direction of the first ray (any length but zero).
    engine::Vector2 direction{1, 0};
    /// The current frame's polyline, world units, z = 0.
    std::vector<engine::Vector3> Points;
    /// World units: the length of every ray, and of the free end after a mirror.
    int defaultRayDistance = 100;
    /// Layers the light stops on (mirrors and receivers must be among them).
    engine::LayerMask hitMask;
    /// Draws Points; found on the object before the first frame.
    engine::Ref<engine::LineRenderer> lr;
    /// The receiver's rope mover last powered.
    engine::Ref<RopeMove> ropeMove;

    void Start() override;
    /// Traces and draws the beam.
    void Update() override;

private:
    /// Adds the hit points from `hit` on (reflecting off mirrors) until the beam ends on a
    /// collider that is not a mirror, leaves into free space or reaches the bound.
    void ReflectFurther(engine::Vector2 origin, engine::Vector2 along, engine::RaycastHit2D hit);
    /// The receiver logic for a beam that ends on a collider that is not a mirror.
    void ProcessLogic(const engine::RaycastHit2D& hit);
    void Draw();
    bool _warnedDirection = false;
    bool _warnedInside = false;
};

}  // namespace starlock
