// The "RabbitTest" scene run headless: the bench's rabbits act together, leave, two customers
// are served as in a day, and the bench comes back.
#include "app/showcase/rabbit_test_scene.h"

#include <gtest/gtest.h>

#include "app/scene_builders/scene_registry.h"
#include "app/showcase/rabbit_test.h"
#include "characters/rabbit_skeleton_names.h"
#include "characters/rabbits_controller.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "playfield/plate.h"

namespace sc {
namespace {

namespace r = skeletons::rabbit;

class RabbitTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Random::Seed(5);
        Input::SetScreenSize(540, 960);
        Camera::SetTargetSize(540, 960);
        RegisterScenes();
        ASSERT_TRUE(SceneManager::LoadScene("RabbitTest"));
        Engine::RunHeadless(2);
        bench = GameObject::Find("RabbitTest")->GetComponent<RabbitTest>();
        customers = GameObject::Find("Customers")->GetComponent<RabbitsController>();
    }
    void TearDown() override {
        Engine::ResetForTests();
        Camera::SetTargetSize(0, 0);
    }
    static void RunUntil(float seconds) {
        while (Time::time() < seconds) Engine::RunHeadless(1);
    }
    int ActiveBenchRabbits() const {
        int n = 0;
        for (Rabbit* rb : bench->rabbits) n += rb->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    RabbitTest* bench = nullptr;
    RabbitsController* customers = nullptr;
};

TEST_F(RabbitTestScene, TheBenchActsTogetherLeavesAndComesBackAfterTheCustomers) {
    ASSERT_EQ(bench->rabbits.size(), 3u);
    int riders = 0;
    for (Rabbit* rb : bench->rabbits) riders += rb->IsSnailEnabled() ? 1 : 0;
    EXPECT_EQ(riders, 1);

    // Every call of the bench reaches every rabbit.
    RunUntil(rabbit_test_tour::kWalk + 0.2f);
    for (Rabbit* rb : bench->rabbits) EXPECT_EQ(rb->GetBodyState(), rb->GetMovementBodyState());
    RunUntil(rabbit_test_tour::kTaps + 0.1f);
    for (Rabbit* rb : bench->rabbits) {
        EXPECT_EQ(rb->GetBodyState(), Rabbit::BodyState::Idle);
        EXPECT_EQ(rb->IngredientCount(), 6);
        EXPECT_EQ(rb->skeletonAnimation->state()->GetCurrent(Rabbit::MOUTH_TRACK)->AnimationName(),
                  r::Mouth("excited"));
    }

    // They all walk off with their verdicts.
    RunUntil(rabbit_test_tour::kCustomers + 0.5f);
    EXPECT_LT(ActiveBenchRabbits(), 3);

    // Two customers: each gets its burger on its plate, and both walk off again.
    int served = 0;
    size_t mostLayers = 0;
    Rabbit::ReadyForInput.Add(this, [&](Rabbit*) { ++served; });
    while (Time::time() < 80 && ActiveBenchRabbits() < 3) {
        Engine::RunHeadless(1);
        if (customers->currentPlate)
            mostLayers = std::max(mostLayers, customers->currentPlate->ingredients.size());
    }
    Rabbit::ReadyForInput.Remove(this);
    EXPECT_EQ(served, 2);
    EXPECT_GE(mostLayers, 5u);
    EXPECT_EQ(customers->RabbitEntryCounter(), 2);
    EXPECT_TRUE(customers->rabbits.empty());
    // The bench is back, fresh.
    EXPECT_EQ(ActiveBenchRabbits(), 3);
    for (Rabbit* rb : bench->rabbits) EXPECT_EQ(rb->IngredientCount(), 0);
}

}  // namespace
}  // namespace sc
