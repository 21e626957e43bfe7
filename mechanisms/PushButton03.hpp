#pragma once

#include "engine/Fields.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The platform button: pressed by any collider, counting. While pressed `platform` slides to
/// `EndPoint` at `moveSpeed`; released, it slides back to `StartPoint`.
class PushButton03 final : public PushButtonBase {
public:
    static void Describe(engine::Fields<PushButton03>& f) {
        f("colliders", &PushButton03::colliders)
            .State()
            .Doc("colliders in the zone now that count as pressing");
        DescribeFrames(f);
        f("ressortdown", &PushButton03::ressortdown)
            .State()
            .Doc("pressed; read every frame by what the button drives");
        DescribeSlide(f);
    }
    PushButton03() : PushButtonBase({"PushButton03", Pressers::Anything, true, true}) {}
};

}  // namespace starlock
