/*
 * Renders a DrawList to pixels in memory with a software canvas and saves them as a PNG. Capture
 * chains the steps: RenderFrame collects the current frame and renders it, then SavePng encodes
 * the image into a string and writes that to disk. Failures come back as false, with a message if
 * the caller passed somewhere to put it.
 */
#include "engine/Screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Graphics.hpp"
#include "engine/SafeFile.hpp"
#include "engine/SoftwareCanvas.hpp"

namespace engine {
namespace {

// An SDL stream that appends what is written to a string: the PNG is encoded in memory and then
// written to disk in one safe write.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" is answered; the PNG writer never moves back.
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        // Writes only append, so the position is always the size. The offset is ignored, and
        // RW_SEEK_SET fails with -1.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(text->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written, not bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

// Packs a pixel as 0xRRGGBBAA, so opaque red is 0xFF0000FF. In a 10 wide image, (3, 2) starts at
// byte (2 * 10 + 3) * 4 = 92. Outside the image the result is 0, the same as a transparent black
// pixel.
unsigned ScreenImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const unsigned char* p = rgba.data() + (size_t(y) * width + x) * 4;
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
    // The surface uses the image's own pixels without copying them, so rgba must hold width *
    // height * 4 bytes and stay alive until the surface is freed.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    std::string png;
    SDL_RWops* out = StringWriter(png);
    // The 1 makes SDL_image close the stream, on failure too, so it must not be closed again;
    // below, the pointer is only tested for null.
    bool ok = out && IMG_SavePNG_RW(s, out, 1) == 0;
    if (!ok && error) *error = out ? IMG_GetError() : SDL_GetError();
    SDL_FreeSurface(s);
    // The file is touched only once the whole PNG has been encoded.
    if (ok) ok = WriteFileSafely(file, png, error);
    return ok;
}

bool Screenshot::Capture(const std::string& file, int width, int height, std::string* error) {
    return SavePng(RenderFrame(width, height), file, error);
}

}  // namespace engine
