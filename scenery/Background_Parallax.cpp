/*
 * Shifts background layers in answer to the camera's motion between physics steps. Start fixes one
 * factor per layer from its depth; FixedUpdate scales each camera step by it and then stores the
 * camera position as the base for the next.
 */
#include "scenery/Background_Parallax.hpp"

#include "engine/Camera.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace starlock {

using namespace engine;

void Background_Parallax::Start() {
    if (!mainCam)
        if (Camera* cam = Camera::main()) mainCam = cam->gameObject();
    if (mainCam) startCamPos = mainCam->transform()->position();
    parallaxSize.assign(backgrounds.size(), 0.0f);
    // An empty slot keeps factor 0, so both lists stay aligned by index.
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        if (GameObject* layer = backgrounds[i].Get()) parallaxSize[i] = -layer->transform()->position().z;
}

void Background_Parallax::FixedUpdate() {
    if (!mainCam) return;
    const Vector3 cam = mainCam->transform()->position();
    const float dt = Time::deltaTime;
    for (std::size_t i = 0; i < backgrounds.size() && i < parallaxSize.size(); ++i) {
        GameObject* layer = backgrounds[i].Get();
        if (!layer) continue;
        Transform* t = layer->transform();
        Vector3 p = t->position();
        if (xParallax) {
            // With factor 5, a camera step of +1 and dt 0.02, the target lies 5 to the left and
            // the layer moves 0.8 * 0.02 * 5 = 0.08 towards it.
            const float target = p.x + (startCamPos.x - cam.x) * parallaxSize[i];
            p.x = Mathf::LerpUnclamped(p.x, target, Mathf::Clamp01(smoothHorizontal * dt));
        }
        if (yParallax) {
            const float target = p.y + (startCamPos.y - cam.y) * parallaxSize[i];
            p.y = Mathf::LerpUnclamped(p.y, target, Mathf::Clamp01(smoothVertical * dt));
        }
        t->SetPosition(p);
    }
    startCamPos = cam;
}

}  // namespace starlock
