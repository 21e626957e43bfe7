#include "level/HitBlink.hpp"

#include <cmath>

#include "engine/Objects.hpp"

namespace starlock {

using namespace engine;

void HitBlink::Start() {
    if (!sprite) sprite = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* s = sprite.Get()) _alpha = s->color.a;
    // Found, not made: a scene without health has nothing to blink for.
    if (!health) health = FindObjectOfType<HealthManager>();
}

void HitBlink::LateUpdate() {
    SpriteRenderer* s = sprite.Get();
    if (!s) return;
    const HealthManager* h = health.Get();
    const float left = h ? h->HitGraceLeft() : 0.0f;
    bool faint = false;
    if (left > 0 && blinkInterval > 0) {
        // Faint first, from the hit on, then shown and faint in turn.
        const double elapsed = static_cast<double>(h->hitGraceTime) - static_cast<double>(left);
        faint = static_cast<long long>(std::floor(elapsed / static_cast<double>(blinkInterval))) % 2 == 0;
    }
    if (faint == _faint) return;
    _faint = faint;
    s->color.a = faint ? _alpha * faintAlpha : _alpha;
}

}  // namespace starlock
