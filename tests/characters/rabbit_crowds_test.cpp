// The crowds: customers coming and going on the play screen in order, the boss alone, the
// home screen's strollers at their depths, and the map card's portrait.
#include <gtest/gtest.h>

#include "characters/location_view_rabbit.h"
#include "characters/rabbit_bone_controller.h"
#include "characters/rabbit_fixture.h"
#include "characters/rabbit_skeleton_names.h"
#include "characters/rabbits_controller.h"
#include "characters/rabbits_home_screen_controller.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/ui/canvas.h"
#include "playfield/ingredient.h"
#include "playfield/object_pooler.h"
#include "playfield/plate.h"
#include "playfield/playfield_prefabs.h"
#include "playfield/recipe_scroll.h"

namespace sc {
namespace {

namespace r = skeletons::rabbit;

// The day as the crowd sees it.
class FakeSession : public RabbitsSession {
public:
    void CompleteEntranceAnimation() override { ++entrances; }
    RecipeScroll* GetRecipeScroll() override { return nullptr; }
    void SetPlate(Plate* p) override { plate = p; }
    int InitialRecipeSize() const override { return 6; }
    float ComboRatePercent() const override { return 0.25f; }
    int entrances = 0;
    Plate* plate = nullptr;
};

class CrowdFixture : public RabbitFixture {
protected:
    void SetUp() override {
        RabbitFixture::SetUp();
        Input::SetScreenSize(540, 960);
        Camera::SetTargetSize(540, 960);
        GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 9.6f;
    }
    void TearDown() override {
        Camera::SetTargetSize(0, 0);
        RabbitFixture::TearDown();
    }
    ObjectPooler* MakePooler(int rabbitCount, bool withPlates) {
        GameObject* go = GameObject::Create("ObjectPooler");
        auto* pooler = go->AddComponent<ObjectPooler>();
        pooler->AddPool({Rabbit::POOL_TAG, rabbit_template::MakeRabbit, rabbitCount, false});
        if (withPlates) pooler->AddPool({Plate::POOL_TAG, playfield_prefabs::MakePlate, 2, true});
        return pooler;
    }
};

class PlayScreenCrowd : public CrowdFixture {
protected:
    RabbitsController* MakeCrowd(GameSettings::Type type, int rabbitCount = 3) {
        MakePooler(rabbitCount, true);
        settings.SessionType = type;
        GameObject* go = GameObject::Create("Rabbits");
        auto* crowd = go->AddComponent<RabbitsController>();
        crowd->gameScreenController = &session;
        crowd->gameSettings = &settings;
        Frames(1);  // Start: spawn points and the shared draws
        return crowd;
    }
    // Serves the current customer until it is ready for taps.
    void WaitForEntrance(int entrances) {
        for (int i = 0; i < 60 * 20 && session.entrances < entrances; ++i) Frames(1);
        ASSERT_EQ(session.entrances, entrances);
    }
    FakeSession session;
    GameSettings settings;
};

TEST_F(PlayScreenCrowd, SpawnPointsLieBeyondTheEdgesOnBothSides) {
    RabbitsController* crowd = MakeCrowd(GameSettings::Type::Usual);
    EXPECT_FLOAT_EQ(crowd->cameraSizeY, 9.6f);
    EXPECT_FLOAT_EQ(crowd->cameraSizeX, 9.6f * 540 / 960);
    EXPECT_FLOAT_EQ(crowd->leftSpawnPoint.x, -crowd->rightSpawnPoint.x);
    EXPECT_LE(crowd->rightSpawnPoint.x, crowd->cameraSizeX * 0.5f + 9);
    EXPECT_GE(crowd->rightSpawnPoint.x, crowd->cameraSizeX * 0.5f + 8);
}

TEST_F(PlayScreenCrowd, CustomersComeAndGoInOrder) {
    RabbitsController* crowd = MakeCrowd(GameSettings::Type::Usual);
    std::vector<Rabbit*> served;
    for (int customer = 1; customer <= 4; ++customer) {
        SCOPED_TRACE("customer " + std::to_string(customer));
        crowd->RunEntranceAnimation({});
        Rabbit* rabbit = crowd->currentRabbit;
        ASSERT_NE(rabbit, nullptr);
        EXPECT_EQ(session.plate, crowd->currentPlate);
        EXPECT_EQ(rabbit->plate, crowd->currentPlate);
        // Later customers are drawn over earlier ones.
        EXPECT_EQ(rabbit->skeletonAnimation->GetLayerOrder(r::kLayerBody),
                  customer * RecipeScroll::MAX_SORTING_ORDER() - 1);
        // It enters at one edge and will leave by the other.
        const float entryX = rabbit->transform()->position().x;
        EXPECT_NEAR(std::fabs(entryX), crowd->rightSpawnPoint.x, 1e-4);
        EXPECT_FLOAT_EQ(rabbit->exitPoint.x, -entryX);
        EXPECT_EQ(rabbit->MovementDirection(), entryX < 0 ? 1 : -1);

        WaitForEntrance(customer);
        // Served with its plate at the centre of the location.
        EXPECT_NEAR(rabbit->plate->transform()->position().x, rabbit->LOCATION_CENTER_X, 0.35f);
        served.push_back(rabbit);
        // The previous customer has left by now, and only it: at most two on screen.
        EXPECT_LE(crowd->rabbits.size(), 2u);
        EXPECT_EQ(crowd->rabbits.back(), rabbit);
        EXPECT_EQ(crowd->plates.size(), crowd->rabbits.size());

        rabbit->OnIngredientTouchdown(nullptr);
        crowd->RunPrepareForExitAnimation(false, 0);
        Seconds(1.5f);  // the next customer comes while this one starts to leave
    }
    // The last one walks off; its plate is cleared and destroyed, the rabbit goes back to the pool.
    Seconds(12);
    EXPECT_TRUE(crowd->rabbits.empty());
    EXPECT_TRUE(crowd->plates.empty());
    EXPECT_EQ(ObjectPooler::Instance()->AvailableCount(Rabbit::POOL_TAG), 3);
    EXPECT_FALSE(served.back()->gameObject()->activeSelf());
    EXPECT_EQ(crowd->RabbitEntryCounter(), 4);
}

TEST_F(PlayScreenCrowd, TheBossEntersAloneOnASnail) {
    Rabbit::OnFirstAwake(0, false);
    RabbitsController* crowd = MakeCrowd(GameSettings::Type::Boss);
    crowd->RunEntranceAnimation({});
    WaitForEntrance(1);
    ASSERT_EQ(crowd->rabbits.size(), 1u);
    Rabbit* boss = crowd->currentRabbit;
    EXPECT_TRUE(boss->IsSnailEnabled());
    EXPECT_EQ(boss->GetMovementBodyState(), Rabbit::BodyState::Riding);
    // Snails are slow: about 2.5 times the walking time for the same way.
    EXPECT_LT(boss->MovementSpeed(), 1.61f);
    Seconds(5);
    EXPECT_EQ(crowd->rabbits.size(), 1u);
    EXPECT_EQ(session.entrances, 1);
}

TEST_F(PlayScreenCrowd, TapsAndLandingsReachTheRabbitServingNow) {
    RabbitsController* crowd = MakeCrowd(GameSettings::Type::Usual);
    crowd->RunEntranceAnimation({});
    WaitForEntrance(1);
    Rabbit* rabbit = crowd->currentRabbit;
    crowd->OnInputAction(nullptr, Rabbit::InputActionReaction::Excited);
    EXPECT_EQ(On(rabbit, Rabbit::MOUTH_TRACK), r::Mouth("excited"));
    Ingredient* ingredient = MakeIngredient();
    static_cast<PlateHost*>(crowd)->OnIngredientTouchdown(*ingredient);
    EXPECT_EQ(rabbit->IngredientCount(), 1);
    EXPECT_EQ(crowd->CurrentRabbitMovementDirection(), rabbit->MovementDirection());
    EXPECT_EQ(crowd->InitialRecipeSize(), 6);
    EXPECT_FLOAT_EQ(crowd->ComboRatePercent(), 0.25f);
    EXPECT_EQ(crowd->ThrowParent(), crowd->transform());
}

// The last layer of a leaving customer may land after the next one has come in; it still
// belongs to the leaving one, who has been waiting for it to leave.
TEST_F(PlayScreenCrowd, ALateLandingReachesTheCustomerWhosePlateItIs) {
    RabbitsController* crowd = MakeCrowd(GameSettings::Type::Usual);
    crowd->RunEntranceAnimation({});
    WaitForEntrance(1);
    Rabbit* first = crowd->currentRabbit;
    Ingredient* last = MakeIngredient();
    crowd->OnInputAction(last, Rabbit::InputActionReaction::Simple);
    crowd->currentPlate->ingredients.push_back(last);
    crowd->RunPrepareForExitAnimation(false, 0);
    EXPECT_TRUE(first->IsAllowedToExit());
    crowd->RunEntranceAnimation({});
    Rabbit* second = crowd->currentRabbit;
    ASSERT_NE(second, first);
    Seconds(0.5f);
    static_cast<PlateHost*>(crowd)->OnIngredientTouchdown(*last);
    EXPECT_EQ(first->IngredientCount(), 1);
    EXPECT_EQ(second->IngredientCount(), 0);
    // So the first one leaves (and only it).
    Seconds(12);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ASSERT_EQ(crowd->rabbits.size(), 1u);
    EXPECT_EQ(crowd->rabbits[0], second);
}

class HomeScreenCrowd : public CrowdFixture {};

TEST_F(HomeScreenCrowd, StrollersComeAtTheirMomentsAndThePoolCapsThem) {
    MakePooler(4, false);
    auto* crowd = GameObject::Create("Rabbits")->AddComponent<RabbitsHomeScreenController>();
    Frames(1);
    crowd->RunRabbits();
    struct Moment {
        float at;
        int atLeast, atMost;
    };
    // Three at 0.5, 2 and 5 s; the stream's first extra comes 2-5 s after its first second.
    float now = 0;
    for (Moment m : {Moment{0.45f, 0, 0}, Moment{0.6f, 1, 1}, Moment{2.1f, 2, 2}, Moment{2.9f, 2, 2},
                     Moment{5.2f, 3, 4}}) {
        Seconds(m.at - now);
        now = m.at;
        const int n = crowd->RabbitEntryCounter();
        EXPECT_GE(n, m.atLeast) << "at " << m.at;
        EXPECT_LE(n, m.atMost) << "at " << m.at;
    }
    // Never more on screen than the pool holds, and each walks across at its own depth.
    std::set<int> depths;
    for (int second = 0; second < 40; ++second) {
        Seconds(1);
        ASSERT_LE(crowd->rabbits.size(), 4u);
        for (Rabbit* rb : crowd->rabbits) {
            const float d = rb->transform()->localPosition().y - crowd->leftSpawnPoint.y;
            EXPECT_NEAR(std::fabs(rb->transform()->localScale().y), (1 - 0.2f * d), 1e-4);
            EXPECT_EQ(rb->skeletonAnimation->GetLayerOrder(r::kLayerBody),
                      static_cast<int>(std::nearbyint((1 - d) * 100)));
            depths.insert(static_cast<int>(std::lround(d * 10)));
        }
    }
    EXPECT_GE(crowd->RabbitEntryCounter(), 10);
    EXPECT_GE(depths.size(), 5u);
}

TEST_F(HomeScreenCrowd, AFarRabbitIsSmallerAndBehind) {
    MakePooler(11, false);
    auto* crowd = GameObject::Create("Rabbits")->AddComponent<RabbitsHomeScreenController>();
    Frames(1);
    // One full cycle of the depths draws every depth once.
    std::map<int, Rabbit*> byDepth;
    for (int i = 0; i < 11; ++i) {
        Rabbit* rb = crowd->SpawnRabbit(crowd->leftSpawnPoint, crowd->rightSpawnPoint);
        ASSERT_NE(rb, nullptr);
        byDepth[static_cast<int>(
            std::lround((rb->transform()->localPosition().y - crowd->leftSpawnPoint.y) * 10))] = rb;
    }
    ASSERT_EQ(byDepth.size(), 11u);
    Rabbit* far = byDepth[10];
    EXPECT_FLOAT_EQ(far->transform()->localScale().y, 0.8f);
    EXPECT_EQ(far->skeletonAnimation->GetLayerOrder(r::kLayerBody), 0);
    EXPECT_EQ(byDepth[0]->skeletonAnimation->GetLayerOrder(r::kLayerBody), 100);
    // The pool is empty now: the next visit is skipped.
    crowd->AddRabbit();
    EXPECT_EQ(crowd->rabbits.size(), 11u);
}

class MapCardRabbit : public CrowdFixture {
protected:
    LocationViewRabbit* MakePortrait() {
        Canvas* canvas = Canvas::Create("Canvas");
        GameObject* go = CreateUIObject("rabbit", canvas->transform());
        auto* skeleton = go->AddComponent<InterfaceSkeleton>();
        skeleton->Initialize(SkeletonLibrary::Get(r::kFile));
        go->AddComponent<RabbitBoneController>()->skeletonAnimation = skeleton;
        return go->AddComponent<LocationViewRabbit>();
    }
};

TEST_F(MapCardRabbit, IdlesBlinksAndCheersAtMostEveryThreeSeconds) {
    LocationViewRabbit* portrait = MakePortrait();
    Frames(1);
    AnimationState* s = portrait->skeletonAnimation->state();
    EXPECT_EQ(s->GetCurrent(LocationViewRabbit::BODY_TRACK)->AnimationName(), r::BodyIdle(1));
    EXPECT_FLOAT_EQ(s->GetCurrent(LocationViewRabbit::ARMS_TRACK)->timeScale, 0.35f);
    EXPECT_EQ(s->GetCurrent(LocationViewRabbit::MOUTH_TRACK)->AnimationName(), r::kMouthDefault);
    bool blinked = false;
    for (int i = 0; i < 60 * 4 && !blinked; ++i) {
        Frames(1);
        auto b = s->GetCurrent(LocationViewRabbit::EYES_BLINK_TRACK);
        blinked = b && b->AnimationName() == r::kEyeBlink;
    }
    EXPECT_TRUE(blinked);

    portrait->OnSelect();
    auto cheer = s->GetCurrent(LocationViewRabbit::MOUTH_TRACK);
    EXPECT_TRUE(Prefixed("head/mouth_", {"glad", "excited", "super_excited"}).count(cheer->AnimationName()));
    RabbitBoneController* bones = portrait->boneController;
    EXPECT_NEAR(bones->HeadTargetAngle(), bones->HeadDefaultAngle() - 0.5f * (bones->HeadDefaultAngle() - 25),
                1e-4);
    Seconds(1);
    portrait->OnSelect();  // too soon: the cheer goes on undisturbed
    EXPECT_EQ(s->GetCurrent(LocationViewRabbit::MOUTH_TRACK), cheer);
    Seconds(1.6f);  // 2.6 s: the head and eyes have gone back
    EXPECT_FLOAT_EQ(bones->HeadTargetAngle(), bones->HeadDefaultAngle());
    Seconds(0.5f);
    portrait->OnSelect();
    EXPECT_NE(s->GetCurrent(LocationViewRabbit::MOUTH_TRACK), cheer);
}

TEST_F(MapCardRabbit, FatnessFollowsTheLocationLevel) {
    LocationViewRabbit* portrait = MakePortrait();
    const int expected[] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int level = 0; level <= 10; ++level) {
        EXPECT_EQ(LocationViewRabbit::FatnessForLevel(level), expected[level]) << level;
        portrait->SetFatness(LocationViewRabbit::FatnessForLevel(level));
        EXPECT_EQ(portrait->skeletonAnimation->skeleton()->GetSkin()->Name(), r::BodySkin(expected[level]));
    }
    const Slot* plate = portrait->skeletonAnimation->skeleton()->FindSlot(r::kSlotPlate);
    ASSERT_NE(plate->GetAttachment(), nullptr);
    EXPECT_EQ(plate->GetAttachment()->name,
              OutfitData::DATA_DICTIONARY().at(OutfitData::FALLBACK_PLATE_ID).skeletonName);
}

}  // namespace
}  // namespace sc
