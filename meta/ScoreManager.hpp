#pragma once

#include "engine/Behaviour.hpp"
#include "engine/Fields.hpp"
#include "engine/Object.hpp"
#include "engine/Text.hpp"

namespace starlock {

/// The level score: one count shared by the whole program that star pickups, bombs and enemy
/// deaths add to, shown on the Text of this label's own object. Each level's label clears the
/// count when its scene starts.
class ScoreManager final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ScoreManager>& f) {}

    /// The level score (shared; survives scene changes until a score label starts).
    static inline int score = 0;

    /// Adds `pointsToAdd` to the level score.
    static void AddPoints(int pointsToAdd) { score += pointsToAdd; }
    /// Clears the level score.
    static void Reset() { score = 0; }

    /// Finds its label and clears the score.
    void Start() override;
    /// Raises a negative score to 0 and shows it in decimal.
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace starlock
