/*
 * Eases the camera toward the player, then clamps the result into a box whose left edge follows
 * the level's wall. Start looks up the references that LateUpdate reads, and velocity carries the
 * easing from one frame to the next.
 */
#include "level/CameraController.hpp"

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"

namespace starlock {

void CameraController::Start() {
    if (engine::GameObject* wall = engine::GameObject::Find("LeftLIMITER")) leftLimiter = wall->transform();
    if (!player) {
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) player = p->transform();
    }
    isFollowing = true;
}

void CameraController::LateUpdate() {
    // With the wall at x = -12 the smallest camera x becomes -2; without a wall the stored minimum
    // stays.
    if (leftLimiter) minCamPos.x = leftLimiter->position().x + 10;
    engine::Vector3 at = transform()->position();
    const float dt = engine::Time::deltaTime;
    if (isFollowing && player) {
        const engine::Vector3 target = player->position();
        at.x = engine::Mathf::SmoothDamp(at.x, target.x, velocity.x, smoothTimeX, dt);
        at.y = engine::Mathf::SmoothDamp(at.y, target.y, velocity.y, smoothTimeY, dt);
    }
    if (bounds) {
        // A box given the wrong way round holds the camera at its minimum.
        at.x = std::max(minCamPos.x, std::min(at.x, maxCamPos.x));
        at.y = std::max(minCamPos.y, std::min(at.y, maxCamPos.y));
    }
    transform()->SetPosition(at);
}

}  // namespace starlock
