/*
 * Scrolls a texture by rewriting its material's x offset from game time, and restores the offset
 * saved in Start when disabled.
 */
#include "scenery/OffsetScroller.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"

namespace starlock {

using namespace engine;

void OffsetScroller::Start() {
    if (!_renderer) _renderer = GetComponent<Renderer>();
    if (Renderer* r = _renderer.Get()) {
        savedOffset = r->material()->mainTextureOffset;
        _saved = true;
    }
}

void OffsetScroller::Update() {
    Renderer* r = _renderer.Get();
    if (!r) return;
    double x = Time::time * static_cast<double>(scrollSpeed);
    // Floor also wraps negative speeds into range: -0.25 less -1 gives 0.75.
    x -= std::floor(x);
    r->material()->mainTextureOffset = {static_cast<float>(x), savedOffset.y};
}

void OffsetScroller::OnDisable() {
    // Without _saved, a disable before Start would write an offset that was never read.
    if (Renderer* r = _renderer.Get(); r && _saved) r->material()->mainTextureOffset = savedOffset;
}

}  // namespace starlock
