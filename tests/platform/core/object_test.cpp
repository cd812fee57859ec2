#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/random.h"

namespace sc {
namespace {

struct Thing : Object {};

// The registry of live objects through long lives and deaths in any order: every number
// finds its own object until it dies, and nothing after.
TEST(Object, InstanceNumbersFindExactlyTheLivingObjects) {
    RandomGenerator rng(99);
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<int> dead;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 300; ++i) things.push_back(std::make_unique<Thing>());
        for (std::size_t i = 0; i < things.size();) {
            if (rng.Range(0, 3) == 0) {
                dead.push_back(things[i]->GetInstanceID());
                things[i] = std::move(things.back());
                things.pop_back();
            } else {
                ++i;
            }
        }
        for (const auto& t : things) ASSERT_EQ(Object::FindByInstanceID(t->GetInstanceID()), t.get());
        for (int id : dead) ASSERT_EQ(Object::FindByInstanceID(id), nullptr);
    }
    const int last = things.back()->GetInstanceID();
    things.clear();
    EXPECT_FALSE(Object::IsAlive(last));
    EXPECT_EQ(Object::FindByInstanceID(0), nullptr);
    EXPECT_EQ(Object::FindByInstanceID(-5), nullptr);

}

}  // namespace
}  // namespace sc
