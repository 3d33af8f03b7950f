/*
 * Draws uniform integers and floats from one static 64-bit Mersenne Twister. Calls that draw
 * advance its state, so repeating a run takes the same seed and the same order of calls.
 */
#include "engine/app/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

std::uint64_t Random::Next() {
    return Generator()();
}

double Random::Value() {
    // 53 random bits fill a double's mantissa exactly: never 1.0.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

float Random::Range(float min, float max) {
    if (!(max > min))
        return min;
    float value = min + static_cast<float>(Value() * (static_cast<double>(max) - min));
    return value < max ? value : min;  // rounding to float may reach max
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Widened to 64 bits because the width can exceed an int. For -3 and 4 the span is 7, `pick`
    // gives 0 to 6, and the result is -3 to 3.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(pick(Generator())));
}

}  // namespace engine
