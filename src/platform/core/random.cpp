/*
 * Turns one 64-bit seed into four state words and draws integers and floats from them. The results
 * depend on the order of draws, so an added or removed call shifts the values that follow it.
 */
#include "platform/core/random.h"

namespace sc {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // Four successive outputs always differ, so even seed 0 cannot leave the state all zero, which
    // NextU64 could never get out of.
    for (auto& s : _s) s = SplitMix(x);
}

std::uint64_t RandomGenerator::NextU64() {
    const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without using up a draw.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // With span 10, limit ends in 610 and UINT64_MAX in 615, so the top six values are drawn
    // again.
    std::uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float RandomGenerator::Value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    const std::uint32_t bits = static_cast<std::uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float RandomGenerator::Range(float a, float b) { return a + (b - a) * Value(); }

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace sc
