/*
 * Renders a DrawList in memory, without a window, and hands the picture back as RGBA pixels. The
 * constructor stacks a surface, a software renderer that draws into it and an SdlDrawer that uses
 * the renderer. Draw clears and repaints the surface, so Read returns the last list drawn.
 */
#include "engine/SoftwareCanvas.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/Log.hpp"
#include "platform/render/SdlDrawer.hpp"

namespace engine {

struct SoftwareCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<render::SdlDrawer> drawer;
};

// Sizes are clamped to 1..8192, so 0 becomes 1. If the surface or the renderer fails, drawer stays
// null, which is what ok() tests.
SoftwareCanvas::SoftwareCanvas(int width, int height)
    : _width(std::clamp(width, 1, 8192)),
      _height(std::clamp(height, 1, 8192)),
      _impl(std::make_unique<Impl>()) {
    _impl->surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_impl->surface) _impl->renderer = SDL_CreateSoftwareRenderer(_impl->surface);
    if (!_impl->renderer) {
        Log::Error(std::string("software canvas: ") + SDL_GetError());
        return;
    }
    // Smooth scaling: screenshots are for people to look at.
    _impl->drawer = std::make_unique<render::SdlDrawer>(_impl->renderer, true);
}

SoftwareCanvas::~SoftwareCanvas() {
    _impl->drawer.reset();  // its textures belong to the renderer
    if (_impl->renderer) SDL_DestroyRenderer(_impl->renderer);
    if (_impl->surface) SDL_FreeSurface(_impl->surface);
}

bool SoftwareCanvas::ok() const {
    return _impl->drawer != nullptr;
}

void SoftwareCanvas::Draw(const DrawList& list) {
    if (!ok()) return;
    _impl->drawer->Draw(list, _width, _height);
    // SDL may batch commands; the flush gets them into the surface before Read copies it.
    SDL_RenderFlush(_impl->renderer);
}

ScreenImage SoftwareCanvas::Read() const {
    ScreenImage image;
    if (!_impl->surface) return image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(size_t(_width) * _height * 4);
    SDL_Surface* s = _impl->surface;
    SDL_LockSurface(s);
    // Row by row, because the surface's pitch may exceed width * 4 while image.rgba has no
    // padding.
    for (int y = 0; y < _height; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * _width * 4,
                    static_cast<const unsigned char*>(s->pixels) + size_t(y) * s->pitch, size_t(_width) * 4);
    SDL_UnlockSurface(s);
    // The surface's alpha is whatever blending left; a screenshot is opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
