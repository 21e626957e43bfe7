#pragma once
/// A cloud: a solid platform that gives way a moment after the player stands on it and forms
/// again a little later.

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Standing (solid, "isIdel") → 0.6 s after the player stands on it, fading (its polygon
/// collider a trigger, "isFade") → 1.5 s later re-forming (solid, "isCreate") → 0.8 s later
/// standing. One cycle runs at a time: a landing while it fades changes nothing, and a landing
/// while it re-forms starts the cycle again, so a step of an older cycle never shows a resting
/// cloud that the player falls through.
class Cloud final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Cloud>& f) {
        f("anim", &Cloud::anim)
            .Doc(
                "its own animator (found at start when not set), driven by \"isFade\", \"isIdel\", "
                "\"isCreate\"");
    }

    /// Its own animator (found at start when not set), driven by "isFade", "isIdel", "isCreate".
    engine::Ref<engine::Animator> anim;

    /// Seconds from the player's landing to the cloud giving way.
    static constexpr float kFadeDelay = 0.6f;
    /// Seconds the cloud stays passable before it is solid again.
    static constexpr float kGoneTime = 1.5f;
    /// Seconds of re-forming before it rests.
    static constexpr float kCreateTime = 0.8f;

    void Start() override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    /// Whether a fade is counting down or the cloud is passable.
    bool IsGivingWay() const { return _fading; }

private:
    engine::Coroutine Fade();
    engine::Coroutine Create();
    void SetFlags(bool fade, bool idle, bool create);
    engine::Collider2D* Collider();

    bool _fading = false;
};

}  // namespace starlock
