#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Joint2D.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"
#include "level/Platform.hpp"

namespace starlock {

/// On a plank that hangs or rests until it gives way: plays `creakSound` as it gives way and when
/// something lands on it while it still holds, and `dropSound` when, once loose, it comes down on
/// something. What holds it is read each frame from its own object: the joints of a `Platform`
/// beside it (each one broken gives way), a joint on the plank itself (given way once turned off),
/// and a body that starts fixed (kinematic or static: given way once it turns dynamic). A landing
/// or a drop is a new contact at an impact speed of at least `landSpeed` (along the contact's
/// normal). Put back whole (a revive mending its joints), it is quiet.
class PlankSounds final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlankSounds>& f) {
        f("creakSound", &PlankSounds::creakSound);
        f("dropSound", &PlankSounds::dropSound);
        f("landSpeed", &PlankSounds::landSpeed).Range(0, 100);
    }

    /// Sound name played as it gives way or takes a landing (empty: none).
    std::string creakSound = "plankCreak";
    /// Sound name played as it comes down loose on something (empty: none).
    std::string dropSound = "plankDrop";
    /// World units per second of impact speed that makes a landing or a drop heard.
    float landSpeed = 1.5f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    /// How many of the things that hold it still hold.
    int Holds() const;

    engine::Ref<Platform> _platform;
    engine::Ref<engine::Joint2D> _joint;
    engine::Ref<engine::Rigidbody2D> _body;
    bool _fixedBody = false;
    int _holds = 0;
    bool _landed = false;
    bool _dropped = false;
};

}  // namespace starlock
