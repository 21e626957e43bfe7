#pragma once
/// A piece of ground that slides away when the player lands on it.

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

/// When a solid contact with the object tagged "Player" begins, moves its object to `target`'s
/// world position over 0.2 s (default easing).
class FadeGround final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FadeGround>& f) {
        f("target", &FadeGround::target).Doc("where the ground slides to");
    }

    /// Where the ground slides to.
    engine::Ref<engine::GameObject> target;

    /// Seconds of the slide.
    static constexpr float kSlideTime = 0.2f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
