/*
 * Scrolls background layers by shifting the texture offset of their materials instead of moving
 * objects. Each layer keeps a phase, the fraction of one texture repeat scrolled so far, which
 * Scroll advances and wraps. The most recently enabled scroller is the one Instance returns.
 */
#include "engine/ParallaxScroller.hpp"

#include <cmath>
#include <string>

#include "engine/Log.hpp"
#include "engine/Transform.hpp"

namespace engine {
namespace {

ParallaxScroller* g_scroller = nullptr;

// One texture repeat of `r` in world units (0 when it cannot be told).
Vector2 LayerTileSize(SpriteRenderer& r) {
    const Sprite* sprite = r.sprite.get();
    Material* mat = r.material();
    if (!sprite && mat) sprite = mat->mainTexture.get();
    if (!sprite) return {};
    Vector2 tile = sprite->worldSize();
    Vector3 scale = r.transform()->lossyScale();
    // A mirrored object has a negative scale, but the repeat length must stay positive.
    tile = {std::fabs(tile.x * scale.x), std::fabs(tile.y * scale.y)};
    // A tiled sprite repeats at its natural size; a plain one repeats over its whole area, which
    // is the same size.
    if (mat && mat->mainTextureScale.x > 1e-4f) tile.x /= mat->mainTextureScale.x;
    if (mat && mat->mainTextureScale.y > 1e-4f) tile.y /= mat->mainTextureScale.y;
    return tile;
}

// Wraps into 0 up to but not including 1, so -0.25 becomes 0.75. A tiny negative value can round
// to exactly 1, which the last line turns into 0.
double WrapPhase(double v) {
    v -= std::floor(v);
    return v >= 1.0 ? 0.0 : v;
}

}  // namespace

ParallaxScroller* ParallaxScroller::Instance() {
    return g_scroller;
}

void ParallaxScroller::OnEnable() {
    g_scroller = this;
}

void ParallaxScroller::OnDisable() {
    // Leaves the pointer alone if another scroller has been enabled since.
    if (g_scroller == this) g_scroller = nullptr;
}

void ParallaxScroller::SetBaseSpeed(float value) {
    if (std::isfinite(value)) baseSpeed = value;
}

Vector2 ParallaxScroller::Phase(int index) const {
    if (index < 0 || index >= static_cast<int>(_phases.size())) return {};
    return {static_cast<float>(_phases[index].x), static_cast<float>(_phases[index].y)};
}

void ParallaxScroller::Scroll(Vector2 amount) {
    if (!std::isfinite(amount.x) || !std::isfinite(amount.y)) return;
    // Resizing keeps the phases of the layers that remain, by index.
    if (_phases.size() != layers.size()) _phases.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SpriteRenderer* r = layers[i].renderer.Get();
        if (!r) continue;
        LayerPhase& phase = _phases[i];
        const Vector2 tile = LayerTileSize(*r);
        const double share = static_cast<double>(baseSpeed) * layers[i].speed;
        // Dividing by the tile turns world units into repeats: an amount of 3 at share 0.5 over a
        // tile of 6 adds 0.25.
        if (tile.x > 1e-5f) phase.x = WrapPhase(phase.x + amount.x * share / tile.x);
        if (tile.y > 1e-5f) phase.y = WrapPhase(phase.y + amount.y * share / tile.y);
        if ((tile.x <= 1e-5f || tile.y <= 1e-5f) && !phase.warned) {
            phase.warned = true;
            Log::Warning("ParallaxScroller on '" + gameObject()->name + "': layer " + std::to_string(i) +
                         " has no sprite size to wrap by; it does not scroll on that axis");
        }
        r->material()->mainTextureOffset = {static_cast<float>(phase.x), static_cast<float>(phase.y)};
    }
}

}  // namespace engine
