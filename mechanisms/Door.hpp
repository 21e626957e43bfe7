#pragma once

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Text.hpp"
#include "framework/EventCallback.hpp"
#include "level/PlayerController.hpp"

namespace engine {
class Collider2D;
}

namespace starlock {

/// The star-locked exit door, on an object named "Door" with a trigger. It shows how many
/// stars are still missing, opens once enough are collected, and when the player walks in
/// draws the player into the doorway, shrinks it away and completes the level (1.8 s later).
class Door final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Door>& f) {
        f("anim", &Door::anim).Doc("the door's animator; its bool \"OpenDoor\" shows the door open");
        f("starRequi", &Door::starRequi).Unit("count").State().Doc("stars still missing; never below 0");
        f("textStar", &Door::textStar).Doc("shows starRequi");
        f("completed", &Door::completed).State().Doc("open and not yet entered");
        f("player", &Door::player).State().Doc("the level's player, found at creation");
        f.Method("CollectStar", &Door::CollectStar);
    }

    /// The door's animator; its bool "OpenDoor" shows the door open.
    engine::Ref<engine::Animator> anim;
    /// Stars still missing; never below 0.
    int starRequi = 0;
    /// Shows starRequi.
    engine::Ref<engine::Text> textStar;
    /// Open and not yet entered.
    bool completed = false;
    /// The level's player, found at creation.
    engine::Ref<PlayerController> player;

    /// Counts one collected star; the door opens when none is missing any more.
    void CollectStar();
    /// The entry: the player is drawn into the doorway (0.5 s), grows (0.5 s), waits (0.3 s)
    /// and shrinks away (0.5 s); then the level completes.
    void OnDelayVic();

    void Awake() override;
    /// Works out the missing count from the level's requirement and the stars already taken.
    void OnEnable() override;
    void OnDisable() override;
    /// The first entry of the player into the open door starts the entry.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void ShowCount();
    void Open();
    EventCallback _onCollectStar{this, &Door::CollectStar};
};

}  // namespace starlock
