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
        f("mainCam", &Background_Parallax::mainCam);
        f("backgrounds", &Background_Parallax::backgrounds);
        f("startCamPos", &Background_Parallax::startCamPos).State();
        f("parallaxSize", &Background_Parallax::parallaxSize).State();
        f("smoothHorizontal", &Background_Parallax::smoothHorizontal).Range(0, 1000);
        f("smoothVertical", &Background_Parallax::smoothVertical).Range(0, 1000);
        f("xParallax", &Background_Parallax::xParallax);
        f("yParallax", &Background_Parallax::yParallax);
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
