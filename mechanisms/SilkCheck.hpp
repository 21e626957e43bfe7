#pragma once

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteRenderer.hpp"

namespace starlock {

/// A strand that markers switch: an object named "Check_01" entering its trigger zone hides it
/// (shows `spriteNone`), one named "Check_02" shows it (`silk`). Nothing else changes it.
class SilkCheck final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SilkCheck>& f) {
        f("spriteNone", &SilkCheck::spriteNone).Doc("picture of the strand hidden (may be a blank picture)");
        f("silk", &SilkCheck::silk).Doc("picture of the strand shown");
        f("sprite", &SilkCheck::sprite).State().Doc("its own sprite renderer, taken before the first frame");
    }

    /// The picture of the strand hidden (may be a blank picture).
    engine::Asset<engine::Sprite> spriteNone;
    /// The picture of the strand shown.
    engine::Asset<engine::Sprite> silk;
    /// Its own sprite renderer, taken before the first frame.
    engine::Ref<engine::SpriteRenderer> sprite;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace starlock
