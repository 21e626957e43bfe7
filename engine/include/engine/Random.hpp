#pragma once
/// The game's one random generator. Seeded once (the runner's --seed), so runs repeat exactly.

#include <array>
#include <cstdint>

namespace engine {

class Random final {
public:
    static void InitState(std::uint64_t seed);
    /// The generator's whole state (a replay saves it where a level starts, to draw the same again).
    static std::array<std::uint32_t, 4> GetState();
    /// Puts back a state from GetState (all zero, which the generator cannot leave, reads as 1, 0, 0, 0).
    static void SetState(const std::array<std::uint32_t, 4>& state);
    /// An integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value();
    /// The next raw 32-bit number.
    static std::uint32_t Next();
};

}  // namespace engine
