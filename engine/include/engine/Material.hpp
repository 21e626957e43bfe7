#pragma once
/// A material: the look that renderers share. Renderers naming the same material asset share
/// one instance, so scrolling its main texture offset scrolls every one of them.
///
/// `Asset<Material>` named "materials/clouds.json" reads the file when it exists (keys
/// "mainTexture", "color", "mainTextureOffset", "mainTextureScale"); any other name, or a
/// missing file, gives a fresh default material of that name, shared by everyone who names it.

#include <string>

#include "engine/Asset.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Sprite.hpp"

namespace engine {

struct Material final {
    std::string name;
    /// Used by renderers that have no sprite of their own.
    Asset<Sprite> mainTexture;
    /// Multiplies the renderer's colour.
    Color color = Color::white();
    /// Shift of the texture inside the drawn area, in texture sizes (1 = one whole repeat).
    /// Renderers wrap the texture around, so only the fractional part matters.
    Vector2 mainTextureOffset;
    /// Repeats of the texture across the drawn area (1 = once).
    Vector2 mainTextureScale{1, 1};

    static void Describe(Fields<Material>& f) {
        f("mainTexture", &Material::mainTexture)
            .Doc("texture used by renderers that have no sprite of their own");
        f("color", &Material::color).Doc("multiplies the renderer's colour");
        f("mainTextureOffset", &Material::mainTextureOffset)
            .Unit("none")
            .Doc("shift of the texture inside the drawn area, in texture sizes (1 = one whole repeat)");
        f("mainTextureScale", &Material::mainTextureScale)
            .Unit("x")
            .Doc("repeats of the texture across the drawn area (1 = once)");
    }
};

}  // namespace engine
