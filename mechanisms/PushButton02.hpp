#pragma once

#include "engine/Fields.hpp"
#include "mechanisms/PushButtonBase.hpp"

namespace starlock {

/// The laser switch: pressed by any collider, counting. Its laser (the first one on `Laser` or
/// its children) shines while the button is up and goes out while something is on it.
class PushButton02 : public PushButtonBase {
public:
    template <class C>
    static void Describe(engine::Fields<C>& f) {
        f("colliders", &PushButtonBase::colliders)
            .State()
            .Doc("colliders in the zone now that count as pressing");
        DescribeFrames(f);
        f("Laser", &PushButtonBase::Laser).Doc("the laser switched by the button");
        f("ressortdown", &PushButtonBase::ressortdown)
            .State()
            .Doc("pressed; read every frame by what the button drives");
    }
    PushButton02() : PushButton02("PushButton02") {}

protected:
    explicit PushButton02(const char* type) : PushButtonBase({type, Pressers::Anything, true, false, true}) {}
};

}  // namespace starlock
