/*
 * Supplies a renderer's material, shared or its own, and tests its bounds against the main
 * camera's view.
 */
#include "engine/Renderer.hpp"

#include "engine/Camera.hpp"

namespace engine {

Material* Renderer::material() {
    if (sharedMaterial) return sharedMaterial.get();
    // Created on first use and kept, so changes to it affect this renderer alone.
    if (!_ownMaterial) {
        _ownMaterial = std::make_shared<Material>();
        _ownMaterial->name = name() + " (own)";
    }
    return _ownMaterial.get();
}

const Material* Renderer::materialOrNull() const {
    if (sharedMaterial) return sharedMaterial.get();
    return _ownMaterial.get();
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    CameraView v = Camera::MainView();
    Vector2 half = v.halfExtents();
    Bounds2D b = bounds();
    // Bounds that just touch the view's edge count as visible.
    return b.max.x >= v.position.x - half.x && b.min.x <= v.position.x + half.x &&
           b.max.y >= v.position.y - half.y && b.min.y <= v.position.y + half.y;
}

}  // namespace engine
