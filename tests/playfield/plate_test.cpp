// The plate: layer sizes over a recipe, the stiffness of the stack, the lift of a first layer
// that is not the base, the dip that runs down the stack, and the stacking itself.
#include "playfield/plate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "playfield/playfield_test_scene.h"

namespace sc {
namespace {

using testing_playfield::PlayfieldScene;

// Answers the plate's questions from public fields, so a test can change the recipe size, session
// type or walking direction between two calls. The touchdown counter lets a test check that each
// landing is reported once.
class FakeHost : public PlateHost {
public:
    int recipeSize = 3;
    GameSettings::Type type = GameSettings::Type::Usual;
    int direction = -1;
    int touchdowns = 0;
    Transform* throwParent = nullptr;
    int InitialRecipeSize() const override { return recipeSize; }
    GameSettings::Type SessionType() const override { return type; }
    float ComboRatePercent() const override { return 0.5f; }
    int CurrentRabbitMovementDirection() const override { return direction; }
    void OnIngredientTouchdown(Ingredient&) override { ++touchdowns; }
    Transform* ThrowParent() override { return throwParent; }
};

class PlateTest : public PlayfieldScene {
protected:
    // The order matters: the base SetUp makes the ingredient pool, the host is attached before the
    // plate is used, and the position is set before OnObjectSpawn because that call takes the
    // starting height from the plate's y.
    void SetUp() override {
        PlayfieldScene::SetUp();
        GameObject* crowd = GameObject::Create("Crowd");
        host.throwParent = crowd->transform();
        GameObject* go = Instantiate(playfield_prefabs::MakePlate, crowd->transform());
        plate = go->GetComponent<Plate>();
        plate->rabbitsController = &host;
        go->transform()->SetPosition({0, -5, 0});
        plate->OnObjectSpawn();
    }
    // Runs frames until the layer has landed (at most five seconds).
    void UntilFixed(Ingredient* ing) {
        // The loop stops at the landing or after 300 frames. A failed assertion leaves only this
        // helper, and the calling test goes on.
        for (int i = 0; i < 300 && !ing->isFixedOnPlate; ++i) Frames(1);
        ASSERT_TRUE(ing->isFixedOnPlate);
    }
    FakeHost host;
    Plate* plate = nullptr;
};

TEST_F(PlateTest, LayerSizesFollowTheWaveOfTheRecipe) {
    struct Case {
        int index, maxCount;
        GameSettings::Type type;
        float waveOffset, waveCount, expected;
    };
    using T = GameSettings::Type;
    const float pi = 3.1415927f;
    // The wave runs over index / (maxCount - 1). Layer 20 of 41 is at 20 / 40 = 0.5: a whole wave
    // gives cos(pi) = -1 and the low of 0.6, half a wave gives cos(pi / 2) = 0 and 0.8. In the
    // last row the step is 2 pi / 15 per layer, so layer 7 is at about 2.93 radians, close to the
    // low, and the size is about 0.808.
    const Case cases[] = {
        {0, 5, T::Usual, 0, 1, 1},
        {3, 5, T::Usual, pi, 0.5f, 1},  // up to 5: full size
        {0, 41, T::Usual, 0, 1, 1},
        {20, 41, T::Usual, 0, 1, 0.6f},     // a whole wave, 0.6 at its low
        {20, 41, T::Usual, 0, 0.5f, 0.8f},  // half a wave: midway at the middle
        {0, 41, T::Usual, pi, 1, 0.6f},     // the other phase starts low
        {0, 125, T::Boss, pi, 1, 1},
        {15, 125, T::Bonus, 0, 1, 1},  // one wave per 15 layers
        {7, 22, T::Bonus, 0, 1, 0.8057f + 0.1943f * (std::cos(7 * 0.41887903f) * 0.5f + 0.5f)},
    };
    for (const Case& c : cases) {
        plate->waveOffset = c.waveOffset;
        plate->usualWaveCount = c.waveCount;
        EXPECT_NEAR(plate->GetIngredientScale(c.index, c.maxCount, c.type), c.expected, 1e-3f)
            << c.index << "/" << c.maxCount;
    }
    // A recipe of one does not break the wave.
    EXPECT_TRUE(std::isfinite(plate->GetIngredientScale(0, 1, T::Usual)));
    // With one layer or none there is no distance between first and last to divide by. Only a
    // finite result is asked for here, not a particular size.
    EXPECT_TRUE(std::isfinite(plate->GetIngredientScale(0, 0, T::Usual)));
}

TEST_F(PlateTest, TheStackIsStiffAtTheBottomAndLooseAtTheTop) {
    struct Case {
        int i, n;
        float expected;
    };
    // 21.54435 to the power 1.5 is about 100, so the factor 0.01 brings the top layer close to 1.
    // The extra 0.01 in the divisor keeps a stack of one from dividing by zero and holds the
    // result just under 1: layer 1 of 2 gives (1 / 1.01)^1.5, about 0.985.
    const Case cases[] = {
        {0, 1, 0},
        {0, 10, 0},
        {9, 10, std::pow(21.54435f * 9 / 9.01f, 1.5f) * 0.01f},
        {1, 2, std::pow(21.54435f / 1.01f, 1.5f) * 0.01f},
        {124, 125, std::pow(21.54435f * 124 / 124.01f, 1.5f) * 0.01f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Plate::MobilityOf(c.i, c.n), c.expected, 1e-5f) << c.i << "/" << c.n;
    EXPECT_LT(Plate::MobilityOf(9, 10), 1.0f);
    EXPECT_GT(Plate::MobilityOf(9, 10), 0.99f);
}

TEST_F(PlateTest, AFirstLayerThatIsNotTheBaseIsLiftedByItsLocation) {
    // The location is (id - 1) / 10 in whole numbers: 12 gives 1 and a lift of 0.1, 45 gives 4 and
    // 0.23, while 10 still gives 0 and no lift.
    struct Case {
        int id;
        float lift;
    };
    // No catalogue loaded: the base of each location is its position 0.
    for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{12, 0.1f}, Case{10, 0}, Case{22, 0.27f},
                          Case{33, 0.21f}, Case{45, 0.23f}})
        EXPECT_FLOAT_EQ(plate->FirstLayerExtraOffset(c.id), c.lift) << c.id;
    IngredientData bread;
    bread.id = 10;
    plate->dataList = {&bread};
    EXPECT_FLOAT_EQ(plate->FirstLayerExtraOffset(10), 0);
    EXPECT_FLOAT_EQ(plate->FirstLayerExtraOffset(0), 0);  // (0 - 1) / 10 is location 0
    EXPECT_FLOAT_EQ(plate->FirstLayerExtraOffset(13), 0.1f);
}

TEST_F(PlateTest, ALandingDipsAtMostTheFiveFixedLayersBelowEachLaterAndWeaker) {
    using S = Plate::CrushStep;
    struct Case {
        std::vector<bool> fixed;
        int landed;
        std::vector<S> plan;
    };
    // Each step down adds 0.1 to the delay and takes 0.2 from the strength. Steps count fixed
    // layers only: in the second case layer 1 is skipped, so layer 0 is the second step with 0.1
    // and 0.8. In the first case layers 1 and 0 are beyond the five.
    const Case cases[] = {
        {{true, true, true, true, true, true, true, false},
         7,
         {{6, 0, 1}, {5, 0.1f, 0.8f}, {4, 0.2f, 0.6f}, {3, 0.3f, 0.4f}, {2, 0.4f, 0.2f}}},
        {{true, false, true, false}, 3, {{2, 0, 1}, {0, 0.1f, 0.8f}}},
        {{false}, 1, {}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        const auto plan = Plate::CrushPlan(c.fixed, c.landed);
        // Must stop the test on a mismatch, since the loop below indexes the expected plan by the
        // size of the real one.
        ASSERT_EQ(plan.size(), c.plan.size()) << c.landed;
        for (std::size_t k = 0; k < plan.size(); ++k) {
            EXPECT_EQ(plan[k].layer, c.plan[k].layer);
            EXPECT_NEAR(plan[k].delay, c.plan[k].delay, 1e-5f);
            EXPECT_NEAR(plan[k].alpha, c.plan[k].alpha, 1e-5f);
        }
    }
}

TEST_F(PlateTest, LayersLandBoxOnBoxAndTheStackReportsItsHighestPoint) {
    const float plateY = -5;
    // A recipe of three keeps every layer at full size.
    Ingredient* bun = Spawn(0, {0, 4, 0});
    plate->AddIngredient(bun);
    // A layer still in the air does not count, so the height is the plate's own y.
    EXPECT_FLOAT_EQ(plate->GetOverallHeight(), plateY);
    UntilFixed(bun);
    Frames(30);  // the scale tween and the crush settle
    const float s = playfield_prefabs::kIngredientScale;
    EXPECT_NEAR(bun->transform()->position().y, plateY + 0.12f + 0.7f * s / 2, 1e-3f);
    EXPECT_EQ(host.touchdowns, 1);

    Ingredient* patty = Spawn(2, {0, 4, 0});
    plate->AddIngredient(patty);
    EXPECT_EQ(patty->indexInPlate, 1);
    UntilFixed(patty);
    Frames(120);
    // Positions are box centres, so neighbours lie half of each box height apart: 0.7 for the bun
    // and 0.5 for the patty, both scaled by s.
    EXPECT_NEAR(patty->transform()->position().y, bun->transform()->position().y + (0.7f + 0.5f) * s / 2,
                2e-2f);
    // The reported height follows the centre of the top layer, not its upper edge.
    EXPECT_NEAR(plate->GetOverallHeight(), patty->transform()->position().y, 2e-2f);
    EXPECT_EQ(host.touchdowns, 2);
    EXPECT_EQ(plate->GetIngredientIdCounter().GetTotalCount(), 2);
    // The counter is keyed by ingredient id, here the patty's 2, not by its index in the plate,
    // which is 1.
    EXPECT_EQ(plate->GetIngredientIdCounter().at(2), 1);
}

TEST_F(PlateTest, ALayerStillDetachingAimsAtTheTopOfTheLandedPartNotAtTheFallingOne) {
    Ingredient* bun = Spawn(0, {0, 4, 0});
    plate->AddIngredient(bun);
    UntilFixed(bun);
    Frames(40);
    Ingredient* falling = Spawn(2, {0, 4, 0});
    plate->AddIngredient(falling);
    falling->OnFallEvent();  // already on its way down
    Ingredient* detaching = Spawn(3, {0, 4, 0});
    plate->AddIngredient(detaching);
    Frames(1);
    // These two checks confirm the situation under test: one layer not yet falling, the other not
    // yet landed. Once the patty had landed, the aim would rightly be one layer higher.
    ASSERT_FALSE(detaching->isFalling);
    ASSERT_FALSE(falling->isFixedOnPlate);
    // The top of the landed part is where the falling patty will sit on the bun.
    const float s = playfield_prefabs::kIngredientScale;
    const float onBun = bun->transform()->position().y + (0.7f * s + 0.5f * s) / 2;
    EXPECT_NEAR(detaching->savedTargetPos.y, onBun, 0.05f);
}

TEST_F(PlateTest, TwoLandingsWithinHalfASecondDipTheStackOnce) {
    Ingredient* bun = Spawn(0, {0, 4, 0});
    plate->AddIngredient(bun);
    UntilFixed(bun);
    Frames(60);
    const float firstCrush = plate->lastCrushTime;
    Ingredient* a = Spawn(2, {0, 4, 0});
    // Starts 1.5 higher than the other, so that it lands later but still within the crush
    // interval.
    Ingredient* b = Spawn(3, {0, 5.5f, 0});
    plate->AddIngredient(a);
    plate->AddIngredient(b);
    a->OnFallEvent();
    b->OnFallEvent();
    float aLanded = -1, bLanded = -1;
    for (int i = 0; i < 300 && bLanded < 0; ++i) {
        Frames(1);
        // Sampled after every single frame, because the recorded crush time is compared with the
        // time of the very frame in which the first layer landed.
        if (a->isFixedOnPlate && aLanded < 0) aLanded = Time::time();
        if (b->isFixedOnPlate && bLanded < 0) bLanded = Time::time();
    }
    ASSERT_GT(aLanded, 0) << bLanded;
    ASSERT_GT(bLanded, 0);
    // If the landings were further apart, a second crush would be allowed and the last check would
    // say nothing.
    ASSERT_LT(bLanded - aLanded, Plate::MIN_TIME_BETWEEN_CRUSH);
    EXPECT_GT(plate->lastCrushTime, firstCrush);
    EXPECT_FLOAT_EQ(plate->lastCrushTime, aLanded);  // the second landing did not crush again
}

TEST_F(PlateTest, LayersAreMirroredWhileTheRabbitWalksThePositiveWay) {
    // The direction is read when a layer is added and decides the sign of its defaultScale.x, so
    // the host can turn between two layers.
    host.direction = 1;
    Ingredient* bun = Spawn(0, {0, 4, 0});
    plate->AddIngredient(bun);
    EXPECT_LT(bun->defaultScale.x, 0);
    host.direction = -1;
    Ingredient* patty = Spawn(2, {0, 4, 0});
    plate->AddIngredient(patty);
    EXPECT_GT(patty->defaultScale.x, 0);
}

TEST_F(PlateTest, AThrownDishFliesFromTheCrowdAndTheBoxBecomesATriggerAgain) {
    Ingredient* bun = Spawn(0, {0, 4, 0});
    Ingredient* patty = Spawn(2, {0, 4, 0});
    plate->AddIngredient(bun);
    plate->AddIngredient(patty);
    UntilFixed(patty);
    plate->Throw();
    EXPECT_TRUE(plate->ingredients.empty());
    // The throw makes the box solid at first; it is a trigger again by the time 35 frames have
    // passed.
    EXPECT_FALSE(plate->collider->isTrigger());
    EXPECT_EQ(bun->transform()->parent(), host.throwParent);
    EXPECT_EQ(patty->body->bodyType(), BodyType::Dynamic);
    Frames(35);
    EXPECT_TRUE(plate->collider->isTrigger());
    EXPECT_GT(patty->transform()->position().y, -5.0f);  // thrown upwards first
}

TEST_F(PlateTest, ClearingReturnsEveryLayerToThePoolAndASpawnStartsAfresh) {
    // Counted before any layer is taken. Two spawns fit in the four pooled copies, so the pool
    // does not grow and the count can return to exactly this value.
    const int before = pooler->AvailableCount(Ingredient::POOL_TAG);
    plate->AddIngredient(Spawn(0, {0, 4, 0}));
    plate->AddIngredient(Spawn(2, {0, 4, 0}));
    Frames(60);
    plate->Clear();
    EXPECT_TRUE(plate->ingredients.empty());
    EXPECT_EQ(pooler->AvailableCount(Ingredient::POOL_TAG), before);
    // Leftover values from an earlier use. The spawn must replace them: the height by the new y of
    // -3, the mobility scale by 1.
    plate->overallHeight = 10;
    plate->mobilityScale = 0.2f;
    plate->transform()->SetPosition({0, -3, 0});
    plate->OnObjectSpawn();
    EXPECT_FLOAT_EQ(plate->overallHeight, -3);
    EXPECT_FLOAT_EQ(plate->mobilityScale, 1);
    EXPECT_TRUE(plate->collider->isTrigger());
}

}  // namespace
}  // namespace sc
