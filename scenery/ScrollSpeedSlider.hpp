#pragma once
/// An on-screen slider that sets the parallax scroller's base speed.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Slider.hpp"

namespace starlock {

/// Makes `skin` (a UI slider) run from -10 to 10 and show the scroller's base speed; moving the
/// slider writes its value back as the base speed, and a speed changed elsewhere shows on it.
class ScrollSpeedSlider final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScrollSpeedSlider>& f) {
        f("skin", &ScrollSpeedSlider::skin).Doc("the slider shown (the scene's look for it)");
    }

    /// The slider shown (the scene's look for it).
    engine::Ref<engine::Slider> skin;

    /// The slider's range.
    static constexpr float kMin = -10, kMax = 10;

    void Start() override;
    void Update() override;

private:
    float _shown = 0;
};

}  // namespace starlock
