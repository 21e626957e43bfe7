#pragma once

#include "engine/Fields.hpp"
#include "engine/Rigidbody2D.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The wheel pusher: pressed by the player or a rock, not counting. Every physics step it
/// pushes the rigid body of `Wheely` with a force of 25 to the left while pressed and to the
/// right while released, so the wheel rolls right from the first step until someone presses.
class PushButton01 final : public PushButtonBase {
public:
    static void Describe(engine::Fields<PushButton01>& f) {
        DescribeFrames(f);
        f("Wheely", &PushButton01::Wheely)
            .Doc("the wheel; pushed through its own rigid body (nothing happens without one)");
        f("ressortdown", &PushButton01::ressortdown)
            .State()
            .Doc("pressed; read every frame by what the button drives");
    }
    PushButton01() : PushButtonBase({"PushButton01", Pressers::PlayerOrRocks, false}) {}

    static constexpr float kForce = 25.0f;

    /// The wheel; pushed through its own rigid body (nothing happens without one).
    engine::Ref<engine::GameObject> Wheely;

    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody2D> _wheel;
};

}  // namespace starlock
