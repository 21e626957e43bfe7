/*
 * Caches the width once on waking, so later changes of the renderer's bounds are not followed.
 */
#include "level/WorldEntity.hpp"

#include "engine/Renderer.hpp"

namespace starlock {

void WorldEntity::Awake() {
    _width = width;
    if (useRendererBoundsWidth) {
        if (auto* r = GetComponent<engine::Renderer>()) _width = r->bounds().size().x;
    }
}

}  // namespace starlock
