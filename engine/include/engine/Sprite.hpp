#pragma once
/// A sprite: a rectangle of a decoded texture with a pivot and a pixel density.
///
/// Sprites are assets: `Asset<Sprite>` named "sprites/star.png" loads the whole file, and
/// "sprites/sheet.png#x,y,w,h" cuts a rectangle (pixels, origin top-left) out of a packed sheet;
/// every cut of one file shares one texture. Only PNG files are decoded (signature checked, at
/// most 8192 pixels a side). A missing or corrupt file logs one warning naming the file and gives
/// a magenta placeholder. Decoding happens in memory and works without a window.

#include <memory>
#include <string>

#include "engine/DrawList.hpp"
#include "engine/Math.hpp"

namespace engine {

struct Sprite final {
    /// The decoded image (shared between every sprite cut from the same file).
    std::shared_ptr<Texture> texture;
    /// The sprite's pixels inside the texture, origin top-left.
    Rect rect;
    /// The point the object's position sits on, 0..1 from the sprite's bottom-left corner.
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit (100: a 100 px picture is one unit wide).
    float pixelsPerUnit = 100;
    /// The asset path it was loaded from.
    std::string path;

    /// Size in world units at scale 1.
    Vector2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    /// True when the file was missing or corrupt and this is the magenta stand-in.
    bool placeholder() const { return !texture || texture->placeholder; }

    /// A sprite covering a whole texture (tests and generated art).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
    /// A texture of one colour, `width` x `height` pixels.
    static std::shared_ptr<Texture> SolidTexture(int width, int height, Color color);
};

}  // namespace engine
