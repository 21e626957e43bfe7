#pragma once
/// Water: a trigger zone that splashes when things fall in and drains the player's health while
/// the player is in it. The surface itself is drawn by a WaterSurface on the same object.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

/// Splashes ("water") for anything that enters after the level's first second. Every physics
/// step the player (the object tagged "Player") spends in the zone less than 10 units above the
/// water object's origin starts a drowning step that takes `damageToGive` hearts `TimeToWait`
/// seconds later, even if the player has left by then; steps still waiting when the player dies
/// take nothing.
class Water final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Water>& f) {
        f("check", &Water::check)
            .State()
            .Doc("set 1 s of game time after the level starts; splashes play only once it is set");
        f("playerPosY", &Water::playerPosY)
            .Unit("units")
            .State()
            .Doc("world y of the player at the last drowning check");
        f("waterPosY", &Water::waterPosY)
            .Unit("units")
            .State()
            .Doc("world y of the water object at the last drowning check");
        f("distance", &Water::distance)
            .Unit("units")
            .State()
            .Doc("playerPosY - waterPosY at the last check; below 10 the player drowns");
        f("player", &Water::player)
            .Doc("the player's object: found by its tag at creation, or the first player to enter");
        f("damageToGive", &Water::damageToGive)
            .Unit("hearts")
            .Range(0, 1000)
            .Doc("hearts taken per drowning step");
        f("TimeToWait", &Water::TimeToWait)
            .Unit("s")
            .Range(0, 600)
            .Doc("game time between a drowning step and the hearts it takes");
    }

    /// Set 1 s of game time after the level starts; splashes play only once it is set.
    bool check = false;
    /// World y of the player at the last drowning check.
    float playerPosY = 0;
    /// World y of the water object at the last drowning check.
    float waterPosY = 0;
    /// playerPosY - waterPosY at the last check (world units); below 10 the player drowns.
    float distance = 0;
    /// The player's object: found by its tag at creation, or taken from the first player to
    /// enter when the player appeared later.
    engine::Ref<engine::GameObject> player;
    /// Hearts taken per drowning step.
    int damageToGive = 1;
    /// Seconds of game time between a drowning step and the hearts it takes.
    float TimeToWait = 0;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

private:
    engine::Coroutine WaterDelay();
    engine::Coroutine WaitingDelay();
};

}  // namespace starlock
