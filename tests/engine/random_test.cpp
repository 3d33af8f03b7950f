/*
 * Checks that the static Random generator repeats itself from a seed and that its ranges include
 * the lower bound but not the upper.
 */
#include "engine/app/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<double> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(Random::Value());
            values.push_back(Random::Range(-5, 5));
            values.push_back(Random::Range(0.5f, 2.0f));
        }
        return values;
    };
    Random::Seed(42);
    std::vector<double> first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        // The upper bound is the next float after 1.0f, so 1.0f is the sole valid result and any
        // rounding up fails.
        float f = Random::Range(1.0f, 1.0000001f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 1.0000001f);
        double v = Random::Value();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        // The width of this range is 2^32 - 1, too large for an int.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen.size(), 5u);  // every value can come up
    EXPECT_EQ(Random::Range(4, 4), 4);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(4, 1), 4);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine
