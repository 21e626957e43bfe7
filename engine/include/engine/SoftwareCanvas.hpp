#pragma once
/// A picture in memory that draw lists are played back onto with SDL's software renderer (no
/// display, no GPU). It keeps its decoded textures and rendered text between frames, so drawing
/// many frames onto one canvas costs only the drawing. Screenshots and the benchmark use it.

#include <memory>

#include "engine/DrawList.hpp"
#include "engine/Screenshot.hpp"

namespace engine {

class SoftwareCanvas final {
public:
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    /// False when the surface or renderer could not be made (out of memory).
    bool ok() const;
    int width() const { return _width; }
    int height() const { return _height; }
    /// Clears and draws a sorted list, letterboxed into the canvas.
    void Draw(const DrawList& list);
    /// The canvas as RGBA.
    ScreenImage Read() const;

    struct Impl;

private:
    int _width, _height;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
