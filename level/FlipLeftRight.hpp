#pragma once
/// A rolling item that turns round at two points.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

/// Rolls its drawn part by RotateSpeed degrees every frame: forward while facing right, backward
/// and mirrored while facing left. It faces right when its x is exactly StartPoint's x and left
/// when exactly EndPoint's x (whatever moves it stops exactly on the points).
class FlipLeftRight final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FlipLeftRight>& f) {
        f("RotateSpeed", &FlipLeftRight::RotateSpeed).Unit("deg/frame").Doc("roll per frame");
        f("ItemGraphics", &FlipLeftRight::ItemGraphics).Doc("the drawn part that rolls");
        f("FaceRight", &FlipLeftRight::FaceRight).Doc("rolling toward EndPoint");
        f("StartPoint", &FlipLeftRight::StartPoint).Doc("the point where it turns to face right");
        f("EndPoint", &FlipLeftRight::EndPoint).Doc("the point where it turns to face left");
        f("newXsclae", &FlipLeftRight::newXsclae)
            .Unit("x")
            .Doc("the drawn part's x scale, taken before the first frame");
        f("newYsclae", &FlipLeftRight::newYsclae).Unit("x").Doc("the drawn part's y scale");
        f("newZsclae", &FlipLeftRight::newZsclae).Unit("x").Doc("the drawn part's z scale");
    }

    /// Degrees per frame (not per second).
    float RotateSpeed = 5;
    /// The drawn part that rolls.
    engine::Ref<engine::GameObject> ItemGraphics;
    /// Rolling toward EndPoint.
    bool FaceRight = true;
    /// The point where it turns to face right.
    engine::Ref<engine::GameObject> StartPoint;
    /// The point where it turns to face left.
    engine::Ref<engine::GameObject> EndPoint;
    /// The drawn part's scale, taken before the first frame.
    float newXsclae = 1;
    float newYsclae = 1;
    float newZsclae = 1;

    void Start() override;
    void Update() override;
};

}  // namespace starlock
