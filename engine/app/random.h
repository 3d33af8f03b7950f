#pragma once

#include <cstdint>

namespace engine {

/// The program's one source of random numbers, so that a test (or a replay)
/// can seed it and get the same run. Seeded from the system on first use
/// unless Seed() came first. Main thread only.
struct Random {
    static void Seed(std::uint64_t seed);

    /// 64 random bits.
    static std::uint64_t Next();
    /// A number in [0, 1).
    static double Value();
    /// A number in [min, max); `min` when the range is empty.
    static float Range(float min, float max);
    /// An integer in [min, maxExclusive); `min` when the range is empty.
    static int Range(int min, int maxExclusive);
};

}  // namespace engine
