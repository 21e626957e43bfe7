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
        f("keyCode", &ButtonColor::keyCode).Doc("key that presses the button too");
        f("minA", &ButtonColor::minA).Unit("fraction").Range(0, 1).Doc("opacity at rest and while held");
        f("maxA", &ButtonColor::maxA).Unit("fraction").Range(0, 1).Doc("opacity while the key is down");
        f.Method("SetColorPointDown", &ButtonColor::SetColorPointDown);
        f.Method("SetColorPointUp", &ButtonColor::SetColorPointUp);
    }
    engine::KeyCode keyCode = engine::KeyCode::None;
    /// Opacity at rest and while held, 0..1.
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
        if (engine::Input::GetKeyDown(keyCode)) SetColorPointDown();
        if (engine::Input::GetKeyUp(keyCode)) SetColorPointUp();
    }

private:
    void SetAlpha(float a) {
        if (engine::Image* i = image.Get()) i->color.a = a;
    }
};

}  // namespace starlock
