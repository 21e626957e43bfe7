#pragma once

#include "engine/Fields.hpp"
#include "meta/CountLabel.hpp"

namespace starlock {

/// The level's coin count: one shared count, separate from the score, shown on the Text of
/// this label's own object. The double-coin offers read it; the label never clears it.
class NumberOfCoins final : public CountLabel<NumberOfCoins, false> {
public:
    static void Describe(engine::Fields<NumberOfCoins>&) {}
};

}  // namespace starlock
