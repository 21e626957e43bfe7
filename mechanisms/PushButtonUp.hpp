#pragma once

#include "engine/Fields.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The lifting button: pressed by the player or anything tagged "Box" or "Rocks", counting.
/// While pressed `target` slides to `pos1` at `speed`; released, to `pos2` (the reverse naming
/// of PushButton03). A PushButton06 may follow its flag.
class PushButtonUp final : public PushButtonBase {
public:
    static void Describe(engine::Fields<PushButtonUp>& f) {
        f("colliders", &PushButtonUp::colliders)
            .State()
            .Doc("colliders in the zone now that count as pressing");
        DescribeFrames(f);
        f("target", &PushButtonUp::target).Doc("the object the button moves");
        f("ressortdown", &PushButtonUp::ressortdown)
            .State()
            .Doc("pressed; read every frame by what the button drives");
        f("speed", &PushButtonUp::speed)
            .Unit("units/s")
            .Range(0, 1000)
            .Doc("speed of `target` towards its place");
        f("pos1", &PushButtonUp::pos1).Doc("place of `target` while pressed");
        f("pos2", &PushButtonUp::pos2).Doc("place of `target` while released");
    }
    PushButtonUp() : PushButtonBase({"PushButtonUp", Pressers::PlayerOrLoads, true}) {}

    engine::Ref<engine::Transform> target;
    float speed = 3.0f;
    /// Pressed and released places of `target`.
    engine::Ref<engine::Transform> pos1, pos2;

    void Update() override;
};

}  // namespace starlock
