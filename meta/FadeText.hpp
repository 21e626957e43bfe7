#pragma once
/// A label that fades out by 0.01 of opacity per 60th of a second of game time, then is left
/// alone once its opacity is at or below 0.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Text.hpp"
#include "engine/Time.hpp"

namespace starlock {

class FadeText final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FadeText>& f) {
        f("textRef", &FadeText::textRef).Doc("its own label (found on the object when not set)");
        f("alpha", &FadeText::alpha).Unit("fraction").Range(0, 1).Doc("current opacity");
    }

    /// Its own label (found on the object when not set).
    engine::Ref<engine::Text> textRef;
    /// The current transparency.
    float alpha = 1;

    void Start() override {
        if (!textRef) textRef = GetComponent<engine::Text>();
    }
    void Update() override {
        engine::Text* label = textRef.Get();
        if (!label) return;
        alpha = label->color.a;
        if (alpha > 0) {
            alpha -= 0.01f * engine::Time::deltaTime * 60.0f;
            label->color = {1, 1, 1, alpha};
        }
    }
};

}  // namespace starlock
