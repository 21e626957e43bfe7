#pragma once

#include <functional>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Reports an object's width: its renderer's width when `useRendererBoundsWidth`, else `width`.
class WorldEntity final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WorldEntity>& f) {
        f("_width", &WorldEntity::_width).Unit("units").State().Doc("width used, worked out at start");
        f("useRendererBoundsWidth", &WorldEntity::useRendererBoundsWidth)
            .Doc("take the width from the renderer's bounds");
        f("width", &WorldEntity::width).Unit("units").Range(0, 100000).Doc("width of the entity");
    }

    float _width = 0;
    bool useRendererBoundsWidth = false;
    float width = 1;
    /// A hook for respawn listeners; nothing here raises it.
    std::function<void()> onRespawn;

    float Width() const { return _width; }

    void Awake() override;
};

}  // namespace starlock
