#pragma once
/// The hammer itself: harmless to touch, it crushes only a player caught between it and the
/// block below it (the object named "Down Hammer").

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"

namespace starlock {

/// Tracks what is inside the hammer's trigger zone; when a solid contact with the player begins
/// while both the player and the "Down Hammer" are in it, plays "dameSfx" and gives the standard
/// hit (knock-back away from the hammer's x; a knock from above an arrow left is cleared).
class TopHammer final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TopHammer>& f) {
        f("deathZone", &TopHammer::deathZone)
            .State()
            .Doc("the object named \"Down Hammer\" is inside the hammer's trigger zone");
        f("onZone", &TopHammer::onZone)
            .State()
            .Doc("the object named \"Player\" is inside the hammer's trigger zone");
        f("damageToGive", &TopHammer::damageToGive)
            .Unit("hearts")
            .Range(0, 1000)
            .Doc("hearts taken by one crush");
    }

    /// The object named "Down Hammer" is inside the hammer's trigger zone.
    bool deathZone = false;
    /// The object named "Player" is inside the hammer's trigger zone.
    bool onZone = false;
    /// Hearts taken by one crush.
    int damageToGive = 1;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace starlock
