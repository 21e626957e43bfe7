#include "mechanisms/ScreenFollower.hpp"

#include "engine/Camera.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Transform.hpp"

namespace starlock {

void ScreenFollower::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt || !followed) return;
    engine::Vector3 p = followed->transform()->position();
    engine::Vector2 screen = engine::Camera::MainView().WorldToScreen({p.x + offset.x, p.y + offset.y});
    // Anchored at the parent's top-left: x right, y up.
    rt->anchoredPosition = {screen.x, -screen.y};
}

}  // namespace starlock
