#pragma once
/// A sprite or a plain coloured rectangle in the user interface.

#include "engine/Asset.hpp"
#include "engine/Graphic.hpp"
#include "engine/Sprite.hpp"

namespace engine {

/// Draws its sprite (or, without one, a rectangle of its colour) over its RectTransform.
/// A filled image draws only `fillAmount` of itself, horizontally, vertically or as a pie.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    static void Describe(Fields<Image>& f) {
        f("sprite", &Image::sprite).Doc("the sprite to draw; none draws a plain rectangle of `color`");
        f("type", &Image::type).Names({"Simple", "Filled"}).Doc("Simple or Filled");
        f("fillMethod", &Image::fillMethod)
            .Names({"Horizontal", "Vertical", "Radial360"})
            .Doc(
                "Horizontal (from the left), Vertical (from the bottom) or Radial360 (from the top, "
                "clockwise)");
        f("fillAmount", &Image::fillAmount).Unit("fraction").Range(0, 1).Doc("share shown when filled");
        f("preserveAspect", &Image::preserveAspect)
            .Doc("fit the sprite inside the rectangle keeping its proportions, centred");
    }

    /// The sprite to draw; none draws a plain rectangle of `color`.
    Asset<Sprite> sprite;
    /// Simple (0) or filled (1).
    Type type = Type::Simple;
    /// Horizontal (0, from the left), vertical (1, from the bottom) or radial 360 (2, from the top,
    /// clockwise).
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Fraction shown when filled, 0..1.
    float fillAmount = 1;
    /// Fit the sprite inside the rectangle keeping its proportions, centred.
    bool preserveAspect = false;
};

}  // namespace engine
