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
        f("colliders", &PushButtonBase::colliders).State();
        DescribeFrames(f);
        f("Laser", &PushButtonBase::Laser);
        f("ressortdown", &PushButtonBase::ressortdown).State();
    }
    PushButton02() : PushButton02("PushButton02") {}

protected:
    explicit PushButton02(const char* type) : PushButtonBase({type, Pressers::Anything, true, false, true}) {}
};

}  // namespace starlock
