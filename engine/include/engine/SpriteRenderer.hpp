#pragma once
/// Draws a sprite at its object's position, rotation and scale.

#include "engine/Renderer.hpp"
#include "engine/Sprite.hpp"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& f) {
        f("sprite", &SpriteRenderer::sprite).Doc("the picture drawn");
        f("color", &SpriteRenderer::color).Doc("multiplies the sprite's pixels; alpha 0 hides it");
        f("flipX", &SpriteRenderer::flipX).Doc("mirror the sprite left to right");
        f("flipY", &SpriteRenderer::flipY).Doc("mirror the sprite top to bottom");
        f("tiled", &SpriteRenderer::tiled)
            .Doc("repeat the sprite at its natural size over `size` instead of drawing it once");
        f("size", &SpriteRenderer::size)
            .Unit("units")
            .Doc("size of a tiled sprite, before the object's scale");
    }

    Asset<Sprite> sprite;
    /// Multiplies the sprite's pixels; alpha 0 hides it.
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    /// Repeat the sprite at its natural size over `size` instead of drawing it once.
    bool tiled = false;
    /// World size of a tiled sprite (before the object's scale).
    Vector2 size{1, 1};

    /// Replaces the sprite (e.g. a receiver switching between lit and unlit).
    void SetSprite(const Asset<Sprite>& s) { sprite = s; }

    /// World-space box around the drawn sprite (rotation included); a point at the object's
    /// position when there is no sprite.
    Bounds2D bounds() const override;
    void Draw(DrawList& out, const CameraView& view, int order) const override;
};

}  // namespace engine
