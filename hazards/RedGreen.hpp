#pragma once
/// A block that hurts the player while it shows its red picture.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// While the sprite of its own SpriteRenderer comes from the picture "Base04_RED" (a fixed
/// sprite or a frame of its animation), a solid contact with the object named "Player" hurts the
/// player when it begins and again on every physics step it lasts: `damageToGive` hearts and the
/// knock-back away from the block. With any other picture the block is harmless.
class RedGreen final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RedGreen>& f) {
        f("damageToGive", &RedGreen::damageToGive)
            .Unit("hearts")
            .Range(0, 100)
            .Doc("hearts taken per physics step of contact");
    }

    /// Hearts taken per physics step of contact.
    int damageToGive = 1;

    /// The picture's name that makes the block dangerous.
    static constexpr const char* kRedTexture = "Base04_RED";

    /// Whether the block shows its red picture now.
    bool IsRed() const;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    void Touch(const engine::Collision2D& collision);
};

}  // namespace starlock
