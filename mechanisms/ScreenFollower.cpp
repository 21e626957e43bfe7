#include "mechanisms/ScreenFollower.hpp"

#include <algorithm>

#include "engine/Camera.hpp"
#include "engine/DrawList.hpp"
#include "engine/RectTransform.hpp"
#include "engine/Transform.hpp"

namespace starlock {

void ScreenFollower::LateUpdate() {
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt || !followed) return;
    const engine::Vector3 p = followed->transform()->position();
    const engine::CameraView view = engine::Camera::MainView();
    engine::Vector2 screen = view.WorldToScreen({p.x + offset.x, p.y + offset.y});
    // The label's half size, with its pivot in the middle (the level HUD's labels have it there).
    const float halfW = rt->sizeDelta.x * 0.5f, halfH = rt->sizeDelta.y * 0.5f;
    const engine::RectTransform* parent = rt->parentRect();
    const engine::Rect area = parent ? parent->WorldRect() : engine::Rect{0, 0, 1920, 1080};
    // While the object is on screen its label is wholly on screen too (out of the top strip when
    // asked); an object off screen takes its label with it.
    const engine::Vector2 object = view.WorldToScreen({p.x, p.y});
    if (object.x >= 0 && object.x <= area.w && object.y >= 0 && object.y <= area.h) {
        if (clearTop > 0 && screen.y - halfH < clearTop) {
            const float towardsMiddle = object.x > area.w * 0.5f ? -1.0f : 1.0f;
            screen = view.WorldToScreen({p.x + towardsMiddle * beside.x, p.y + beside.y});
            screen.y = std::max(screen.y, clearTop + halfH);
        }
        screen.x = std::clamp(screen.x, halfW, std::max(halfW, area.w - halfW));
        screen.y = std::clamp(screen.y, halfH, std::max(halfH, area.h - halfH));
    }
    // Anchored at the parent's top-left: x right, y up.
    rt->anchoredPosition = {screen.x, -screen.y};
}

}  // namespace starlock
