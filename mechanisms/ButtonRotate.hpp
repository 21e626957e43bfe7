#pragma once

#include "engine/Fields.hpp"
#include "engine/Math.hpp"
#include "engine/Tweener.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// A floor button that turns two objects (gates, flaps): pressed by any collider, not
/// counting (the first to leave releases it). While pressed `target1` turns to the angles
/// `end` and `target2` to 180 degrees about z; released, both turn to `start`. Each turn is
/// linear, the shortest way, and lasts `time` seconds; a new turn replaces the one under way.
class ButtonRotate final : public PushButtonBase {
public:
    static void Describe(engine::Fields<ButtonRotate>& f) {
        DescribeFrames(f);
        f("target1", &ButtonRotate::target1).Doc("first object turned");
        f("target2", &ButtonRotate::target2).Doc("second object turned");
        f("start", &ButtonRotate::start).Unit("deg").Doc("Euler angles (x, y, z) of the released pose");
        f("end", &ButtonRotate::end).Unit("deg").Doc("Euler angles (x, y, z) of the pressed pose");
        f("time", &ButtonRotate::time).Unit("s").Range(0, 600).Doc("time of the turn");
        f("ressortdown", &ButtonRotate::ressortdown)
            .State()
            .Doc("pressed; read every frame by what the button drives");
    }
    ButtonRotate() : PushButtonBase({"ButtonRotate", Pressers::Anything, false}) {}

    engine::Ref<engine::Transform> target1, target2;
    /// Euler angles in degrees (x, y, z).
    engine::Vector3 start, end;
    float time = 0.5f;

    void Update() override;

private:
    void TurnTo(engine::Transform* t, engine::Vector3 angles, engine::Tweener& slot);
    bool _aimed = false;
    bool _aimedPressed = false;
    engine::Tweener _turn1, _turn2;
};

}  // namespace starlock
