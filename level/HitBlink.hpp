#pragma once
/// The player's sprite blinks while the grace window after a hit runs.

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/SpriteRenderer.hpp"
#include "level/HealthManager.hpp"

namespace starlock {

/// On the player's drawn part: while HealthManager's grace window after a hit runs, the sprite
/// turns faint and back every `blinkInterval` seconds, so the player sees that hits cost nothing
/// for now. It follows the window's game time: a paused game holds the blink where it is. The
/// sprite's own alpha comes back when the window ends.
class HitBlink final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HitBlink>& f) {
        f("sprite", &HitBlink::sprite).Doc("the sprite that blinks (the one on this object when not set)");
        f("health", &HitBlink::health)
            .Doc("whose grace window it shows (the scene's HealthManager when not set)");
        f("blinkInterval", &HitBlink::blinkInterval)
            .Unit("s")
            .Range(0.02, 1)
            .Doc("game time the sprite stays faint, and then as long shown, in turn");
        f("faintAlpha", &HitBlink::faintAlpha)
            .Unit("fraction")
            .Range(0, 1)
            .Doc("the sprite's alpha while faint, as a fraction of its own");
    }

    /// The sprite that blinks (the one on this object when not set).
    engine::Ref<engine::SpriteRenderer> sprite;
    /// Whose window it shows (the scene's HealthManager when not set; with none it never blinks).
    engine::Ref<HealthManager> health;
    /// Seconds of game time the sprite stays faint, and then as long shown, in turn.
    float blinkInterval = 0.1f;
    /// The sprite's alpha, as a fraction of its own, while faint.
    float faintAlpha = 0.25f;

    /// Whether the sprite is faint now.
    bool IsFaint() const { return _faint; }

    void Start() override;
    /// After the frame's game code, so the window's state of this frame shows.
    void LateUpdate() override;

private:
    float _alpha = 1.0f;  // the sprite's own alpha, taken at the start
    bool _faint = false;
};

}  // namespace starlock
