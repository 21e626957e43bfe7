#pragma once

#include "engine/Fields.hpp"
#include "meta/CountLabel.hpp"

namespace starlock {

/// The level score: one count shared by the whole program that star pickups, bombs and enemy
/// deaths add to (AddPoints), shown on the Text of this label's own object. Each level's label
/// clears the count when its scene starts.
class ScoreManager final : public CountLabel<ScoreManager, true> {
public:
    static void Describe(engine::Fields<ScoreManager>&) {}
};

}  // namespace starlock
