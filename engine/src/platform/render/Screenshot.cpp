/*
 * Collects a frame's draw commands, rasterises them in memory with SoftwareCanvas and saves the
 * pixels as a PNG, which Capture does in one call.
 */
#include "engine/Screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Graphics.hpp"
#include "engine/SoftwareCanvas.hpp"

namespace engine {

unsigned ScreenImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const unsigned char* p = rgba.data() + (size_t(y) * width + x) * 4;
    // Red goes in the highest byte, so opaque red is 0xFF0000FF. A position outside the picture
    // gives 0, the same as fully transparent black.
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

ScreenImage Screenshot::Render(const DrawList& list, int width, int height) {
    SoftwareCanvas canvas(width, height);
    canvas.Draw(list);
    return canvas.Read();
}

ScreenImage Screenshot::RenderFrame(int width, int height) {
    DrawList list;
    Graphics::CollectFrame(list);
    return Render(list, width, height);
}

bool Screenshot::SavePng(const ScreenImage& image, const std::string& file, std::string* error) {
    if (image.width <= 0 || image.height <= 0) {
        if (error) *error = "empty picture";
        return false;
    }
    // The surface borrows the image's pixels rather than copying them, so the image must outlive
    // it and SDL_FreeSurface leaves them alone. Rows are packed at 4 bytes per pixel.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

bool Screenshot::Capture(const std::string& file, int width, int height, std::string* error) {
    return SavePng(RenderFrame(width, height), file, error);
}

}  // namespace engine
