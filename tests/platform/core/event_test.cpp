#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/event.h"

namespace sc {
namespace {

TEST(Event, HandlersComeAndGoByTokenOrOwner) {
    Event<int> changed;
    std::vector<std::string> got;
    int ownerA = 0, ownerB = 0;
    changed.Add(&ownerA, [&](int v) { got.push_back("a" + std::to_string(v)); });
    auto token = changed.Add([&](int v) { got.push_back("t" + std::to_string(v)); });
    changed.Add(&ownerB, [&](int v) { got.push_back("b" + std::to_string(v)); });
    changed.Add(&ownerA, [&](int v) { got.push_back("a'" + std::to_string(v)); });
    EXPECT_EQ(changed.Add(nullptr), 0);  // an empty handler is not added
    changed(1);
    changed.Remove(token);
    changed.Remove(&ownerA);
    changed.Remove(static_cast<const void*>(nullptr));  // does not remove the unowned ones
    changed(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "t1", "b1", "a'1", "b2"}));
    EXPECT_EQ(changed.count(), 1);
    changed.Clear();
    EXPECT_TRUE(changed.empty());
}

// A handler that adds runs from the next call; one removed before its turn is skipped;
// removing oneself or everything during a call is safe.
TEST(Event, ChangesDuringACallAreSafe) {
    Event<> fired;
    std::vector<std::string> got;
    Event<>::Token second = 0, self = 0;
    fired.Add([&] {
        got.push_back("first");
        fired.Remove(second);
        fired.Add([&] { got.push_back("added"); });
    });
    second = fired.Add([&] { got.push_back("second"); });
    self = fired.Add([&] {
        got.push_back("self");
        fired.Remove(self);
    });
    fired();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "self"}));
    got.clear();
    fired();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "added"}));

    Event<> cleared;
    int after = 0;
    cleared.Add([&] { cleared.Clear(); });
    cleared.Add([&] { ++after; });
    cleared();
    cleared();
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(cleared.empty());
}

}  // namespace
}  // namespace sc
