#pragma once
/// The zone that arms a bomb when the player walks into it.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// A trigger zone: once an object named "Player" enters it (the name, not the tag), it enables
/// the Animator, the MovingPlatform and the Bomb_Count_Down of `TheBomb` every frame for as long
/// as that bomb exists: the bomb starts its animation, its path and its count-down. Leaving the
/// zone does not disarm it.
class Bomb_Trigger final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Bomb_Trigger>& f) {
        f("TheBomb", &Bomb_Trigger::TheBomb).Doc("the bomb this zone arms");
        f("BombISon", &Bomb_Trigger::BombISon).State().Doc("the player has entered the zone; never cleared");
    }

    /// The bomb this zone arms.
    engine::Ref<engine::GameObject> TheBomb;
    /// The player has entered the zone; never cleared.
    bool BombISon = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    /// Keeps the bomb's animator, path and count-down enabled once armed.
    void Update() override;
};

}  // namespace starlock
