#pragma once
/// Background layers that move against the camera's motion, farther layers less.

#include <vector>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Math.hpp"

namespace starlock {

/// At start each layer's share is -(its world z): a layer at z = -5 moves 5 times the camera's
/// step against it, one at z = 10 moves 10 times with it. Every physics step, each layer moves
/// a fraction (`smoothHorizontal` or `smoothVertical` × step time) of the way to where the
/// camera's last step would put it, on the axes that are switched on. The camera's position is
/// taken again after every step, so a layer follows the camera's steps and never runs away.
class Background_Parallax final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Background_Parallax>& f) {
        f("mainCam", &Background_Parallax::mainCam)
            .Doc("the camera followed (the main camera at start when not set)");
        f("backgrounds", &Background_Parallax::backgrounds).Doc("the layers");
        f("startCamPos", &Background_Parallax::startCamPos)
            .Unit("units")
            .State()
            .Doc("the camera's position at the last step");
        f("parallaxSize", &Background_Parallax::parallaxSize)
            .Unit("none")
            .State()
            .Doc("per layer: -(its world z) at start");
        f("smoothHorizontal", &Background_Parallax::smoothHorizontal)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("follow rate for x");
        f("smoothVertical", &Background_Parallax::smoothVertical)
            .Unit("1/s")
            .Range(0, 1000)
            .Doc("follow rate for y");
        f("xParallax", &Background_Parallax::xParallax).Doc("move the layers on x");
        f("yParallax", &Background_Parallax::yParallax).Doc("move the layers on y");
    }

    /// The camera followed (the main camera at start when not set).
    engine::Ref<engine::GameObject> mainCam;
    /// The layers.
    std::vector<engine::Ref<engine::GameObject>> backgrounds;
    /// The camera's position at the last step.
    engine::Vector3 startCamPos;
    /// Per layer: -(its world z) at start.
    std::vector<float> parallaxSize;
    /// Follow rate for x, per second.
    float smoothHorizontal = 0.8f;
    /// Follow rate for y, per second.
    float smoothVertical = 0.2f;
    /// Move the layers on x.
    bool xParallax = true;
    /// Move the layers on y.
    bool yParallax = false;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace starlock
