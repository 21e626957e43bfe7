#pragma once
/// Pictures of a frame without a display: the draw list is played back with SDL's software
/// renderer onto a memory surface (letterboxed to the reference 16:9 picture) and saved as PNG.

#include <functional>
#include <string>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Math.hpp"

namespace engine {

/// An RGBA picture in memory, rows top to bottom.
struct ScreenImage final {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    /// The pixel at (x, y) as 0..255 channels packed 0xRRGGBBAA (0 outside the picture).
    unsigned Pixel(int x, int y) const;
};

class Screenshot final {
public:
    /// Called after the window saved a screenshot (F12): the file, and whether it was written.
    /// The game shows it to the player; empty = nothing.
    static inline std::function<void(const std::string& file, bool saved)> onSaved;

    /// Draws `list` onto a `width` x `height` picture. The 1920x1080 reference screen is scaled
    /// to fit with black bars where the aspect differs.
    static ScreenImage Render(const DrawList& list, int width = DrawList::kReferenceWidth,
                              int height = DrawList::kReferenceHeight);
    /// Collects the current frame (every draw source) and draws it.
    static ScreenImage RenderFrame(int width = DrawList::kReferenceWidth,
                                   int height = DrawList::kReferenceHeight);
    /// Writes a PNG; false with a reason on failure.
    static bool SavePng(const ScreenImage& image, const std::string& file, std::string* error = nullptr);
    /// RenderFrame + SavePng.
    static bool Capture(const std::string& file, int width = DrawList::kReferenceWidth,
                        int height = DrawList::kReferenceHeight, std::string* error = nullptr);
};

}  // namespace engine
