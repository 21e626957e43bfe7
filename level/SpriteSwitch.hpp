#pragma once
/// A floor switch with a spinning branch, on while a crate or the player stands in it.

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Sprite.hpp"

namespace starlock {

/// Switches on (sprite Frame01, branch spinning at 50 degrees per second) when the object named
/// "Crate" or an object tagged "Player" enters its trigger zone, and off (Frame00, still) when
/// the last of the two has left.
class SpriteSwitch final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpriteSwitch>& f) {
        f("Frame00", &SpriteSwitch::Frame00).Doc("sprite when off");
        f("Frame01", &SpriteSwitch::Frame01).Doc("sprite when on");
        f("Rotating_Branch", &SpriteSwitch::Rotating_Branch)
            .Doc("the branch that spins while the switch is on");
        f("boxEnter", &SpriteSwitch::boxEnter).Doc("a crate is in the zone");
        f("playerEnter", &SpriteSwitch::playerEnter).Doc("the player is in the zone");
        f("speed", &SpriteSwitch::speed).Unit("deg/s").Doc("current spin");
    }

    /// Sprite when off.
    engine::Asset<engine::Sprite> Frame00;
    /// Sprite when on.
    engine::Asset<engine::Sprite> Frame01;
    /// The branch that spins while the switch is on.
    engine::Ref<engine::GameObject> Rotating_Branch;
    /// A crate is in the zone.
    bool boxEnter = false;
    /// The player is in the zone.
    bool playerEnter = false;
    /// Current spin, degrees per second.
    float speed = 0;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void SwitchOn();
    void SwitchOff();
};

}  // namespace starlock
