/*
 * Moves an image's alpha between two levels, on key edges or on calls to the two SetColorPoint
 * methods. Start finds the image and puts it at rest, and until then the setters change nothing
 * unless image is already set. No held state is kept, so the latest call decides the alpha.
 */
#pragma once
/// A key-driven highlight: its image brightens while `keyCode` is held.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Image.hpp"
#include "engine/Input.hpp"

namespace starlock {

class ButtonColor final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ButtonColor>& f) {
        f("keyCode", &ButtonColor::keyCode).Doc("key whose press and release brighten and dim the image");
        f("minA", &ButtonColor::minA)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("image opacity at rest and after a release");
        f("maxA", &ButtonColor::maxA)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("image opacity from a press (or SetColorPointDown) until the release");
        f.Method("SetColorPointDown", &ButtonColor::SetColorPointDown);
        f.Method("SetColorPointUp", &ButtonColor::SetColorPointUp);
    }
    engine::KeyCode keyCode = engine::KeyCode::None;
    /// Image opacity at rest and after a release, 0..1; maxA from a press until the release.
    float minA = 0.5f;
    float maxA = 1;
    engine::Ref<engine::Image> image;

    void SetColorPointDown() { SetAlpha(maxA); }
    void SetColorPointUp() { SetAlpha(minA); }

    void Start() override {
        image = GetComponent<engine::Image>();
        SetAlpha(minA);
    }
    void Update() override {
        // The press is handled before the release, so a tap that reports both in one frame ends at
        // minA.
        if (engine::Input::GetKeyDown(keyCode)) SetColorPointDown();
        if (engine::Input::GetKeyUp(keyCode)) SetColorPointUp();
    }

private:
    void SetAlpha(float a) {
        // Only alpha is written, which keeps the image's tint.
        if (engine::Image* i = image.Get()) i->color.a = a;
    }
};

}  // namespace starlock
