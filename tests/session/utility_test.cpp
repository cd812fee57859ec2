/*
 * Covers small helpers for integer lists, shuffling, rounding, controlled randomness and counting.
 * Tests of random behaviour seed Random first and then check properties of many draws, such as the
 * longest streak or a frequency, instead of single drawn values.
 */
#include "session/utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "session/dictionary_counter.h"
#include "session/fake_random.h"
#include "session/fake_random_range.h"
#include "session/int_pair.h"

namespace sc {

TEST(Utility, CreateIntList) {
    struct Case {
        int min, max, step;
        std::vector<int> expected;
    };
    // max is included when a step lands on it, so 0 to 9 by 4 ends at 8. An inverted range and a
    // step of 0 both give an empty list.
    const std::vector<Case> cases{
        {6, 6, 1, {6}}, {5, 4, 1, {}}, {3, 5, 1, {3, 4, 5}}, {0, 9, 4, {0, 4, 8}}, {-2, 0, 1, {-2, -1, 0}},
        {1, 3, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::CreateIntList(c.min, c.max, c.step), c.expected) << c.min << ".." << c.max;
    EXPECT_EQ(Utility::CreateIntArray(1, 2), (std::vector<int>{1, 2}));
}

TEST(Utility, ShuffleKeepsTheElementsAndOnlyTouchesThePrefix) {
    Random::Seed(3);
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8, 9};
    Utility::Shuffle(v, 5, false);
    std::vector<int> prefix(v.begin(), v.begin() + 5);
    std::sort(prefix.begin(), prefix.end());
    EXPECT_EQ(prefix, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(std::vector<int>(v.begin() + 5, v.end()), (std::vector<int>{6, 7, 8, 9}));
}

// With the flag set, the new first element differs from the old last one, so a list that is
// reshuffled after each pass shows no repeat at the join.
TEST(Utility, SeamRuleNeverPutsTheOldLastElementFirst) {
    Random::Seed(8);
    int firstWasLastWithoutRule = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> with{1, 2, 3}, without{1, 2, 3};
        Utility::Shuffle(with, true);
        Utility::Shuffle(without, false);
        EXPECT_NE(with.front(), 3);
        firstWasLastWithoutRule += without.front() == 3;
    }
    EXPECT_GT(firstWasLastWithoutRule, 500);  // about a third
}

TEST(Utility, ShuffleIsUnbiased) {
    Random::Seed(21);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        Utility::Shuffle(v, false);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    // 6000 shuffles over 6 orders average 1000 each with a standard deviation near 29, so a margin
    // of 150 tolerates chance but catches a clear skew.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 150);
}

TEST(Utility, MapShuffleKeepsEveryPairAndLeavesTheSourceAlone) {
    Random::Seed(2);
    std::map<int, int> source{{1, 10}, {2, 20}, {3, 30}, {4, 40}};
    auto shuffled = Utility::Shuffle(source);
    EXPECT_EQ(source.size(), 4u);
    // Back in a map the pairs are sorted by key, which takes the shuffled order out of the
    // comparison.
    std::map<int, int> back(shuffled.begin(), shuffled.end());
    EXPECT_EQ(back, source);
}

TEST(Utility, RoundHalfEven) {
    // Ties go to the even neighbour: 12.5 becomes 12, but 37.5 becomes 38.
    const std::vector<std::pair<double, int>> cases{{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                                    {2.4, 2}, {2.6, 3}, {12.5, 12}, {37.5, 38}, {0.0, 0}};
    for (auto [v, expected] : cases) EXPECT_EQ(Utility::RoundHalfEven(v), expected) << v;
}

TEST(FakeRandom, RunsOfEqualResultsAreCapped) {
    Random::Seed(4);
    struct Case {
        float p;
        int maxSame;
    };
    for (const Case c : {Case{0.5f, 1}, Case{0.5f, 2}, Case{0.33f, 3}, Case{0.67f, 3}, Case{1.0f, 2}}) {
        FakeRandom r(c.p, c.maxSame);
        bool previous = r.GetNext();
        int run = 1, longest = 1;
        for (int i = 0; i < 5000; ++i) {
            const bool v = r.GetNext();
            run = v == previous ? run + 1 : 1;
            longest = std::max(longest, run);
            previous = v;
        }
        // maxSame counts the repeats after a first result, so a run may be one longer. Even with p
        // = 1 and maxSame 2, a different result must come after at most 3 equal ones.
        EXPECT_LE(longest, c.maxSame + 1) << c.p << " " << c.maxSame;
    }
}

TEST(FakeRandomRange, CyclesOneFixedPermutation) {
    Random::Seed(6);
    // The upper bound is exclusive: 0 to 10 come out once each per 11 draws, and later cycles keep
    // the same order.
    FakeRandomRange r(0, 11);
    std::vector<int> first;
    for (int i = 0; i < 11; ++i) first.push_back(r.GetNext());
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Utility::CreateIntList(0, 10));
    for (int cycle = 0; cycle < 3; ++cycle)
        for (int i = 0; i < 11; ++i) EXPECT_EQ(r.GetNext(), first[static_cast<size_t>(i)]);
}

TEST(DictionaryCounter, CountsAndTotals) {
    DictionaryCounter c;
    c.Add(7);
    c.Add(7);
    c.Add(3, 5);
    // The total sums the counts, not the distinct keys: 2 for key 7 plus 5 for key 3.
    EXPECT_EQ(c.GetTotalCount(), 7);
    EXPECT_EQ(c[7], 2);
    DictionaryCounter other;
    other.AddRange(std::vector<int>{7, 7, -4});
    // Merging adds count to count: 7 goes from 2 to 4 and -4 enters with 1, so the total grows by
    // 3.
    c.AddRange(other);
    EXPECT_EQ(c[7], 4);
    EXPECT_EQ(c[-4], 1);
    EXPECT_EQ(c.GetTotalCount(), 10);
}

TEST(IntPair, HoldsBothValues) {
    IntPair p(3, 9);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 9);
    EXPECT_EQ(p, IntPair(3, 9));
}

}  // namespace sc
