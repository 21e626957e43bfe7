#pragma once
/// A checkpoint that swaps one flag for another when the player reaches it.

#include "engine/Behaviour.hpp"
#include "engine/Collider2D.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"

namespace starlock {

/// The same first steps as CheckPoint (sound, respawn point, log line); then `flag_1` shrinks
/// to nothing over `durationTime`, and 0.1 s after that `flag_2` grows to full size over
/// `durationTime`.
class CheckPointRB5 final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CheckPointRB5>& f) {
        f("flag_1", &CheckPointRB5::flag_1).Doc("the flag that shrinks away");
        f("flag_2", &CheckPointRB5::flag_2).Doc("the flag that grows in");
        f("durationTime", &CheckPointRB5::durationTime)
            .Unit("s")
            .Range(0, 60)
            .Doc("length of each of the two scale animations");
    }

    /// The flag that shrinks away.
    engine::Ref<engine::GameObject> flag_1;
    /// The flag that grows in.
    engine::Ref<engine::GameObject> flag_2;
    /// Seconds of each of the two scale animations.
    float durationTime = 0.3f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Coroutine GrowSecondFlag();
};

}  // namespace starlock
