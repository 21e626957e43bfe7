#pragma once

#include "engine/Fields.hpp"
#include "mechanisms/PushButton02.hpp"

namespace starlock {

/// A second laser switch, the same as PushButton02; levels place it where they want two.
class PushButton04 final : public PushButton02 {
public:
    static void Describe(engine::Fields<PushButton04>& f) { PushButton02::Describe(f); }
    PushButton04() : PushButton02("PushButton04") {}
};

}  // namespace starlock
