/*
 * Moves the camera one axis at a time, choosing each frame between copying the player's last step
 * and easing toward the player. The previous player position, first stored in Start, supplies that
 * step.
 */
#include "level/CameraFollow.hpp"

#include <cmath>

#include "engine/Time.hpp"

namespace starlock {

namespace {
// One axis: rigid outside the window, eased inside it.
float Follow(float camera, float target, float moved, float window, float& velocity, float smoothTime) {
    // With a window of 2, a camera at 0 and a player moving from 2.5 to 3, the camera goes to 0.5,
    // so the gap stays 2.5.
    if (std::fabs(camera - target) > window) return camera + moved;
    return engine::Mathf::SmoothDamp(camera, target, velocity, smoothTime, engine::Time::deltaTime);
}
}  // namespace

void CameraFollow::Awake() {
    _camera = GetComponent<engine::Camera>();
}

void CameraFollow::Start() {
    if (player) _playerLastFramePosition = player->position();
}

void CameraFollow::LateUpdate() {
    if (!player) return;
    const engine::Vector3 now = player->position();
    const engine::Vector3 delta = now - _playerLastFramePosition;
    _playerLastFramePosition = now;
    engine::Vector3 at = transform()->position();
    at.x = Follow(at.x, now.x, delta.x, smoothFollowWindow.x, _horizontalVelocity, smoothTime);
    at.y = Follow(at.y, now.y, delta.y, smoothFollowWindow.y, _verticalVelocity, smoothTime);
    if (at.y < yMin) at.y = yMin;
    transform()->SetPosition(at);
}

}  // namespace starlock
