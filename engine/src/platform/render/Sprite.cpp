/*
 * Builds sprites that cover a whole texture, and single-colour textures held in memory as RGBA
 * bytes.
 */
#include "engine/Sprite.hpp"

#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, float(texture->width), float(texture->height)};
    s->path = texture->path;
    // Zero, negative and NaN values all fall back to 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // Moved last, since the lines above still read through texture.
    s->texture = std::move(texture);
    return s;
}

std::shared_ptr<Texture> Sprite::SolidTexture(int width, int height, Color color) {
    auto t = std::make_shared<Texture>();
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    // Clamps before scaling, then rounds to nearest: 0.5 gives 127.5, stored as 128.
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    const unsigned char px[4] = {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    t->rgba.resize(size_t(t->width) * t->height * 4);
    for (size_t i = 0; i < t->rgba.size(); i += 4)
        for (int c = 0; c < 4; ++c) t->rgba[i + c] = px[c];
    return t;
}

}  // namespace engine
