#pragma once

#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Collision2D.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Rigidbody2D.hpp"

namespace starlock {

/// On a loose body the player moves (a crate, a boulder): plays `slideSound` as it starts to
/// slide along what it rests on, and `landSound` when it comes down on something fast enough.
/// A slide starts when its sideways speed rises above `slideSpeed` while it is neither rising nor
/// falling, after it has kept below that speed for `restTime`; a landing is a new contact from
/// above at an impact speed of at least `landSpeed`. Being walked into makes no sound. Without a
/// body on its object it stays quiet.
class CrateSounds final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CrateSounds>& f) {
        f("slideSound", &CrateSounds::slideSound);
        f("landSound", &CrateSounds::landSound);
        f("slideSpeed", &CrateSounds::slideSpeed).Range(0, 100);
        f("landSpeed", &CrateSounds::landSpeed).Range(0, 100);
        f("restTime", &CrateSounds::restTime).Range(0, 10);
    }

    /// Sound name played as it starts to slide (empty: none).
    std::string slideSound = "crateSlide";
    /// Sound name played as it lands (empty: none).
    std::string landSound = "crateLand";
    /// World units per second of sideways speed above which it counts as sliding.
    float slideSpeed = 0.4f;
    /// World units per second of impact speed (along the contact's normal) that makes a landing
    /// heard; a crate settling or nudged down a step stays quiet.
    float landSpeed = 2.5f;
    /// Seconds it must stay below `slideSpeed` before another slide is heard (a push that
    /// stutters is one slide).
    float restTime = 0.3f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Ref<engine::Rigidbody2D> _body;
    bool _sliding = false;
    float _still = 0;
};

}  // namespace starlock
