#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Text.hpp"

namespace starlock {

/// The level's coin count: one shared count, separate from the score, shown on the Text of
/// this label's own object. The double-coin offers read it; the label never clears it.
class NumberOfCoins final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NumberOfCoins>& f) {}

    /// The coin count (shared; survives scene changes).
    static inline int score = 0;

    /// Adds `numberOfCoins` to the count.
    static void AddPoints(int numberOfCoins) { score += numberOfCoins; }
    /// Clears the count.
    static void Reset() { score = 0; }

    /// Finds its label (the count is kept).
    void Start() override;
    /// Raises a negative count to 0 and shows it in decimal.
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace starlock
