#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// On the level's camera: follows the player smoothly (critically damped, `smoothTimeX` and
/// `smoothTimeY`) and, with `bounds`, keeps the camera inside [minCamPos, maxCamPos]. The
/// smallest x is worked out every frame from the level's left wall "LeftLIMITER" (its x + 10),
/// so the camera never shows what lies left of the level. The camera's z never changes.
/// An unset `player` is the object tagged "Player".
class CameraController final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraController>& f) {
        f("leftLimiter", &CameraController::leftLimiter)
            .Doc("the level's left wall, found by name before the first frame");
        f("bounds", &CameraController::bounds).Doc("clamp the camera into the box");
        f("minCamPos", &CameraController::minCamPos)
            .Unit("units")
            .Doc("lower corner of the camera's box; x is recomputed every frame");
        f("maxCamPos", &CameraController::maxCamPos).Unit("units").Doc("upper corner of the camera's box");
        f("player", &CameraController::player).Doc("the player followed");
        f("isFollowing", &CameraController::isFollowing).Doc("the camera follows the player");
        f("velocity", &CameraController::velocity).Unit("units/s").State().Doc("smoothing state of x and y");
        f("smoothTimeX", &CameraController::smoothTimeX)
            .Unit("s")
            .Range(0, 60)
            .Doc("time the camera takes, roughly, to catch up sideways");
        f("smoothTimeY", &CameraController::smoothTimeY)
            .Unit("s")
            .Range(0, 60)
            .Doc("time the camera takes, roughly, to catch up vertically");
        f("maxZoom", &CameraController::maxZoom).Unit("none").Doc("carried for the scene; not acted on");
    }

    /// The level's left wall, found by name before the first frame.
    engine::Ref<engine::Transform> leftLimiter;
    /// Clamp the camera into the box.
    bool bounds = true;
    /// The box for the camera's x and y; minCamPos.x is recomputed every frame.
    engine::Vector2 minCamPos{-100, -100}, maxCamPos{100, 100};
    engine::Ref<engine::Transform> player;
    bool isFollowing = true;
    /// Smoothing state of x and y.
    engine::Vector2 velocity;
    float smoothTimeX = 0.15f, smoothTimeY = 0.25f;
    /// Carried for the scene; not acted on.
    float maxZoom = 5.4f;

    void Start() override;
    /// After everything has moved this frame.
    void LateUpdate() override;
};

}  // namespace starlock
