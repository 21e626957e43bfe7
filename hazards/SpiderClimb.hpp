#pragma once
/// A climbing spider that goes up and down between two points.

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/GameObject.hpp"
#include "engine/Object.hpp"

namespace starlock {

/// Travels from `point1`'s end to `point2` and back for ever, `duration` seconds each way with
/// the tweens' default easing (fast start, gentle arrival). On the way to `point2` its animator's
/// "isClimb" is false, on the way back to `point1` true. Without both points, or with a
/// `duration` of 0 or less, it stays where it is (a warning says so).
class SpiderClimb final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpiderClimb>& f) {
        f("anim", &SpiderClimb::anim)
            .State()
            .Doc("its own animator (on its object or below), found before the first frame");
        f("point1", &SpiderClimb::point1).Doc("one end of the path");
        f("point2", &SpiderClimb::point2).Doc("the other end of the path");
        f("duration", &SpiderClimb::duration).Unit("s").Range(0, 3600).Doc("game time for one way");
    }

    /// Its own animator (on its object or below), found before the first frame.
    engine::Ref<engine::Animator> anim;
    /// The two ends of the path.
    engine::Ref<engine::GameObject> point1, point2;
    /// Seconds of game time for one way.
    float duration = 2;

    void Start() override;
    /// The leg to `point2` ("isClimb" false).
    void Climb();
    /// The leg back to `point1` ("isClimb" true).
    void ComeBack();

private:
    bool _usable = false;
};

}  // namespace starlock
