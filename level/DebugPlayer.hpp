#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"
#include "level/PlayerController.hpp"

namespace starlock {

/// A tuning aid on the player: twice a second of real time it logs the body's mass, gravity
/// scale and drags and the controller's speeds, as "mass {0}: gravity {1}: liner {2}: angular
/// {3}: speed {4}: scale {5}: max {6}: {7}" ({7} counts the reports), then "deltaTime" and the
/// game time. Place it in no level.
class DebugPlayer final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DebugPlayer>& f) {
        f("txt", &DebugPlayer::txt).State().Doc("the last report");
        f("body", &DebugPlayer::body).State().Doc("the rigid body on its own object, taken at creation");
        f("player", &DebugPlayer::player)
            .State()
            .Doc("the PlayerController on its own object, taken at creation");
        f("t", &DebugPlayer::t).Unit("count").State().Doc("reports written so far");
    }

    /// The last report.
    std::string txt;
    /// The rigid body on its own object, taken at creation.
    engine::Ref<engine::Rigidbody2D> body;
    /// The PlayerController on its own object, taken at creation.
    engine::Ref<PlayerController> player;
    /// Reports written so far.
    int t = 0;

    /// Writes a report every 0.5 s of real time (timed sequence "Report").
    engine::Coroutine Report();

    void Awake() override;
    void Start() override;
};

}  // namespace starlock
