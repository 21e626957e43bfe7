#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Camera.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace starlock {

/// On a camera: keeps the player inside a follow window. Inside the window (half-sizes
/// `smoothFollowWindow`) the camera eases towards the player; outside it, the camera moves
/// rigidly with the player's last move. The camera never goes below `yMin`; its z never changes.
class CameraFollow final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraFollow>& f) {
        f("_camera", &CameraFollow::_camera).State().Doc("the camera on this object, found at creation");
        f("_horizontalVelocity", &CameraFollow::_horizontalVelocity)
            .Unit("units/s")
            .State()
            .Doc("sideways smoothing speed");
        f("_verticalVelocity", &CameraFollow::_verticalVelocity)
            .Unit("units/s")
            .State()
            .Doc("vertical smoothing speed");
        f("_playerLastFramePosition", &CameraFollow::_playerLastFramePosition)
            .Unit("units")
            .State()
            .Doc("the player's position on the last frame");
        f("player", &CameraFollow::player).Doc("the player followed");
        f("smoothTime", &CameraFollow::smoothTime)
            .Unit("s")
            .Range(0, 60)
            .Doc("time the camera takes, roughly, to catch up");
        f("smoothFollowWindow", &CameraFollow::smoothFollowWindow)
            .Unit("units")
            .Doc("box around the camera centre the player moves in without smoothing");
        f("yMin", &CameraFollow::yMin).Unit("units").Doc("lowest camera y");
    }

    /// The camera on this object, found at creation.
    engine::Ref<engine::Camera> _camera;
    float _horizontalVelocity = 0, _verticalVelocity = 0;
    engine::Vector3 _playerLastFramePosition;
    engine::Ref<engine::Transform> player;
    float smoothTime = 0.3f;
    engine::Vector2 smoothFollowWindow{2, 1.5f};
    /// Lowest camera y.
    float yMin = -100;

    void Awake() override;
    void Start() override;
    /// After everything has moved this frame.
    void LateUpdate() override;
};

}  // namespace starlock
