#pragma once
// The one global random source. The generator and its distributions are our own code, so a
// seed gives the same game with every compiler and standard library.
#include <array>
#include <cstdint>

namespace sc {

// xoshiro256** seeded through splitmix64.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0x5eed5eedULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    std::uint32_t NextU32() { return static_cast<std::uint32_t>(NextU64() >> 32); }
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform real in [0, 1], both ends included.
    float Value();
    // Uniform real in [a, b], both ends included.
    float Range(float a, float b);

    // The whole state, so a recorded day can start again from exactly where it started.
    using State = std::array<std::uint64_t, 4>;
    State GetState() const { return {_s[0], _s[1], _s[2], _s[3]}; }
    void SetState(const State& s) {
        for (std::size_t i = 0; i < 4; ++i) _s[i] = s[i];
    }

private:
    std::uint64_t _s[4];
};

class Random {
public:
    static void Seed(std::uint64_t seed) { Generator().Seed(seed); }
    static int Range(int min, int max) { return Generator().Range(min, max); }
    static float Value() { return Generator().Value(); }
    static float Range(float a, float b) { return Generator().Range(a, b); }
    static RandomGenerator& Generator();
};

}  // namespace sc
