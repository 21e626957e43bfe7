#pragma once
/// Base of the UI elements that draw something (Image, Text).

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {

class RectTransform;

/// A drawn UI element: a colour and whether pointer events hit it.
class Graphic : public Behaviour {
public:
    static void Describe(Fields<Graphic>& f) {
        f("color", &Graphic::color)
            .Doc("colour and alpha, multiplied with the control's tint and the canvas groups' alpha");
        f("raycastTarget", &Graphic::raycastTarget)
            .Doc("pointer events stop at this graphic and go to the control on it or above it");
    }

    /// Colour and alpha; multiplied with the control's tint and the canvas groups' alpha.
    Color color = Color::white();
    /// Pointer events stop at this graphic (and go to the control on it or above it).
    bool raycastTarget = true;

    /// The tint a control (Button, Toggle, Slider) currently puts on this graphic. Not stored.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    /// Sets the alpha of `color`, keeping its rgb.
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
