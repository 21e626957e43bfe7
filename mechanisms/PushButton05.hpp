#pragma once

#include "engine/Fields.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The heavy button: pressed by the player, the boulder ("Boulder_Scifi") or anything tagged
/// "Box" or "Rocks", counting. It slides its platform like PushButton03 and switches its laser
/// like PushButton02, each only where its references are set.
class PushButton05 final : public PushButtonBase {
public:
    static void Describe(engine::Fields<PushButton05>& f) {
        f("colliders", &PushButton05::colliders)
            .State()
            .Doc("colliders in the zone now that count as pressing");
        DescribeFrames(f);
        f("Laser", &PushButton05::Laser).Doc("the laser switched by the button");
        f("ressortdown", &PushButton05::ressortdown)
            .State()
            .Doc("pressed; read every frame by what the button drives");
        DescribeSlide(f);
    }
    PushButton05() : PushButtonBase({"PushButton05", Pressers::Heavy, true, true, true}) {}
};

}  // namespace starlock
