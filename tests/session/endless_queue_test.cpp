/*
 * Pins down which values an endless queue hands out, in what order, and what happens at the point
 * where one cycle meets the next. The constructor takes the values, a repeat count, a flag for the
 * first shuffle and a flag for reshuffling after each cycle. Tests that shuffle seed the shared
 * random source first, so a failure can be reproduced.
 */
#include "session/endless_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/random.h"

namespace sc {

TEST(EndlessQueue, RepeatsEachValueInARowAndCyclesWithoutShuffling) {
    EndlessQueue<int> q({3, 4, 5}, 2, false, false);
    ASSERT_EQ(q.Count(), 6);
    std::vector<int> got;
    for (int i = 0; i < 13; ++i) got.push_back(q.GetNext());
    // Six queued items and 13 draws make two full cycles plus the first item of a third.
    EXPECT_EQ(got, (std::vector<int>{3, 3, 4, 4, 5, 5, 3, 3, 4, 4, 5, 5, 3}));
    EXPECT_EQ(q.UsedIndex(), 0);
}

TEST(EndlessQueue, ReshufflesAfterEveryCycleWithoutRepeatingTheSeam) {
    Random::Seed(11);
    EndlessQueue<int> q({1, 2, 3, 4, 5, 6}, 1, true, true);
    int previousLast = -1;
    // Without the seam rule about one cycle in six would open with the previous last value, so 300
    // cycles would show it.
    for (int cycle = 0; cycle < 300; ++cycle) {
        std::vector<int> c;
        for (int i = 0; i < 6; ++i) c.push_back(q.GetNext());
        if (previousLast != -1) {
            EXPECT_NE(c.front(), previousLast) << "cycle " << cycle;
        }
        // Must be read before the sort below, which would otherwise make it 6 every time.
        previousLast = c.back();
        std::sort(c.begin(), c.end());
        EXPECT_EQ(c, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(q.UsedIndex(), 0);
    }
}

TEST(EndlessQueue, ShufflingActuallyChangesTheOrder) {
    Random::Seed(5);
    EndlessQueue<int> q({1, 2, 3, 4, 5, 6, 7, 8}, 1, false, true);
    std::map<std::vector<int>, int> orders;
    for (int cycle = 0; cycle < 50; ++cycle) {
        std::vector<int> c;
        for (int i = 0; i < 8; ++i) c.push_back(q.GetNext());
        ++orders[c];
    }
    // Eight values have 40320 orders, so 50 shuffles rarely collide.
    EXPECT_GT(orders.size(), 40u);
}

TEST(EndlessQueue, InlineBuildersChainOnTheSameQueue) {
    EndlessQueue<int> q(false);
    // Two 7s, three each of 1 and 2, and zero 9s make eight items.
    EndlessQueue<int>& same = q.EnqueueInline(2, 7).EnqueueRangeInline(3, {1, 2}).EnqueueInline(0, 9);
    EXPECT_EQ(&same, &q);
    EXPECT_EQ(std::vector<int>(q.Items().begin(), q.Items().end()), (std::vector<int>{7, 7, 1, 1, 1, 2, 2, 2}));
    q.Enqueue(4, -1);
    EXPECT_EQ(q.Count(), 8);
}

TEST(EndlessQueue, OneElementQueueReturnsItForever) {
    EndlessQueue<int> q({42}, 1, true, true);
    q.ShuffleInline();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(q.GetNext(), 42);
}

TEST(EndlessQueue, EmptyQueueRefusesToHandOut) {
    EndlessQueue<int> q(true);
    EXPECT_THROW(q.GetNext(), std::out_of_range);
}

TEST(EndlessQueue, TextFormListsItemsInQueueOrder) {
    EXPECT_EQ(EndlessQueue<int>({1, 2}, 1, false, false).ToString(), "EndlesQueue(2) { 1, 2, }");
    EXPECT_EQ(EndlessQueue<bool>({true, false}, 1, false, false).ToString(), "EndlesQueue(2) { True, False, }");
    EXPECT_EQ(EndlessQueue<float>({0.5f, 1.0f, -0.33f}, 1, false, false).ToString(),
              "EndlesQueue(3) { 0.5, 1, -0.33, }");
    EXPECT_EQ(EndlessQueue<int>(false).ToString(), "EndlesQueue(0) { }");
}

}  // namespace sc
