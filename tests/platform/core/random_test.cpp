/*
 * Draws many values from RandomGenerator to check that equal seeds give equal sequences and that
 * ranges are kept.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace sc {

TEST(RandomGenerator, SameSeedSameSequence) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomGenerator, RangesStayInBoundsAndCoverThem) {
    RandomGenerator g(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = g.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = g.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        float r = g.Range(2.0f, 5.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 5.0f);
    }
    // The upper bound is left out for integers: -3 to 3 makes seven values.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
}

}  // namespace sc
