#pragma once

#include <functional>

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Reports an object's width: its renderer's width when `useRendererBoundsWidth`, else `width`.
class WorldEntity final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<WorldEntity>& f) {
        f("_width", &WorldEntity::_width).State();
        f("useRendererBoundsWidth", &WorldEntity::useRendererBoundsWidth);
        f("width", &WorldEntity::width);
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
