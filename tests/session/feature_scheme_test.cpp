/*
 * Covers the six-position feature scheme, its text form, and the queue of cloud kinds it yields.
 * Character i of the text is feature i, and positions left out of a shorter input are off.
 */
#include "session/feature_scheme.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sc {

using F = FeatureScheme::Feature;

TEST(FeatureScheme, ConstructorsAndTextForm) {
    EXPECT_EQ(FeatureScheme().ToString(), "000000");
    EXPECT_EQ(FeatureScheme(std::vector<F>{F::MULTIPLY, F::SKINNED}).ToString(), "101000");
    EXPECT_EQ(FeatureScheme(std::vector<bool>{false, true}).ToString(), "010000");
    // Only the value 1 switches a feature on, so the 2 reads as off, and the seventh entry is
    // dropped.
    EXPECT_EQ(FeatureScheme(std::vector<std::uint8_t>{1, 2, 1, 0, 1, 1, 1}).ToString(), "101011");
    EXPECT_EQ(FeatureScheme::FromText("0011").ToString(), "001100");
}

TEST(FeatureScheme, CopiesAreIndependent) {
    FeatureScheme a(std::vector<F>{F::ADD});
    FeatureScheme b(a);
    b.SetFeatureEnabled(F::ADD, false);
    b.SetFeatureEnabled(3, true);
    b.SetFeatureEnabled(9, true);  // no such feature: ignored
    EXPECT_EQ(a.ToString(), "000001");
    EXPECT_EQ(b.ToString(), "000100");
}

TEST(FeatureScheme, ActiveCloudRequirements) {
    struct Case {
        const char* scheme;
        int repeat;
        std::vector<int> kinds;
    };
    const std::vector<Case> cases{
        {"000000", 2, {}},
        {"001010", 2, {}},
        {"100000", 2, {2, 2}},
        {"110100", 1, {1, 2, 3}},
        {"111111", 2, {1, 1, 2, 2, 3, 4}},
        {"000101", 2, {3, 4}},
    };
    // The repeat count doubles Remove and Multiply (1 and 2) but not Replace and Add (3 and 4);
    // SKINNED and HIDDEN yield no cloud.
    for (const auto& c : cases) {
        auto q = FeatureScheme::FromText(c.scheme).GetActiveCloudRequirements(c.repeat);
        std::vector<int> kinds(q.Items().begin(), q.Items().end());
        // Sorted since the queue's order is not part of the check.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, c.kinds) << c.scheme;
        EXPECT_TRUE(q.ShuffleEveryLoop());
    }
}

}  // namespace sc
