/*
 * Produces random numbers from one generator state shared by the whole program. InitState or
 * SetState fills the four words, Next advances them, and value and both Range overloads draw
 * through Next. A sequence therefore repeats only if the same calls follow the same state in the
 * same order. Nothing here locks the state.
 */
#include "engine/Random.hpp"

namespace engine {
namespace {
// xoshiro128** : small, fast, and the same on every platform and compiler.
struct State {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};
};
State g;
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    g.s[0] = static_cast<std::uint32_t>(a);
    g.s[1] = static_cast<std::uint32_t>(a >> 32);
    g.s[2] = static_cast<std::uint32_t>(b);
    g.s[3] = static_cast<std::uint32_t>(b >> 32);
    // All four words zero would make Next return 0 forever, since shifts, xors and rotations of
    // zero stay zero.
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
}

std::array<std::uint32_t, 4> Random::GetState() {
    return {g.s[0], g.s[1], g.s[2], g.s[3]};
}

void Random::SetState(const std::array<std::uint32_t, 4>& state) {
    for (int i = 0; i < 4; ++i) g.s[i] = state[static_cast<std::size_t>(i)];
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
}

std::uint32_t Random::Next() {
    std::uint32_t* s = g.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting because the full int range spans 4294967295, which overflows int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by its high bits: for Range(0, 10), a draw of 0x80000000 gives 5.
    return static_cast<int>(minInclusive +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

float Random::value() {
    // 24 bits fit a float exactly, and the largest draw gives 1.0 itself.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
