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
        f("leftLimiter", &CameraController::leftLimiter);
        f("bounds", &CameraController::bounds);
        f("minCamPos", &CameraController::minCamPos);
        f("maxCamPos", &CameraController::maxCamPos);
        f("player", &CameraController::player);
        f("isFollowing", &CameraController::isFollowing);
        f("velocity", &CameraController::velocity).State();
        f("smoothTimeX", &CameraController::smoothTimeX);
        f("smoothTimeY", &CameraController::smoothTimeY);
        f("maxZoom", &CameraController::maxZoom);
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
