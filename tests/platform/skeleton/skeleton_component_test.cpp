#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/skeleton/bone_follower.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/skeleton/skeleton_test_data.h"
#include "platform/skeleton/world_skeleton.h"

namespace sc {
namespace {

class SkeletonComponents : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }

    WorldSkeleton* MakeWorld(Vector3 at = {}) {
        GameObject* go = GameObject::Create("skeleton");
        go->transform()->SetLocalPosition(at);
        auto* w = go->AddComponent<WorldSkeleton>();
        w->Initialize(test::TinyData());
        return w;
    }
};

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(SkeletonComponents, TheFrameAdvancesEnabledSkeletonsOnly) {
    WorldSkeleton* on = MakeWorld();
    WorldSkeleton* off = MakeWorld();
    on->state()->SetAnimation(0, "long", false);
    off->state()->SetAnimation(0, "long", false);
    off->SetEnabled(false);
    Engine::RunHeadless(60);
    EXPECT_NEAR(on->state()->GetCurrent(0)->trackTime, 1.0f, 1e-3);
    EXPECT_NEAR(on->skeleton()->FindBone("a")->rotation, 10, 1e-2);
    EXPECT_EQ(off->state()->GetCurrent(0)->trackTime, 0);
}

TEST_F(SkeletonComponents, TheLocalBoneHookOverridesAnAnimatedBoneBeforeWorldTransforms) {
    WorldSkeleton* w = MakeWorld();
    w->state()->SetAnimation(0, "rotAB", true);
    float seenByHook = -1;
    w->UpdateLocal.Add([&](SkeletonComponent& c) {
        Bone* a = c.skeleton()->FindBone("a");
        seenByHook = a->rotation;
        a->rotation = 10;
        a->y = 2;
    });
    Engine::RunHeadless(3);
    Bone* a = w->skeleton()->FindBone("a");
    EXPECT_NEAR(seenByHook, 90, 1e-3);  // the animation was applied first
    EXPECT_NEAR(a->WorldRotation(), 10, 1e-3);
    EXPECT_NEAR(a->worldY, 2, 1e-4);
    // Other bones keep what the animation gave them.
    EXPECT_NEAR(w->skeleton()->FindBone("b")->WorldRotation(), 45, 1e-3);
    // Next frame the animation writes the bone again and the hook overrides it again.
    Engine::RunHeadless(1);
    EXPECT_NEAR(seenByHook, 90, 1e-3);
    EXPECT_NEAR(a->WorldRotation(), 10, 1e-3);
}

TEST_F(SkeletonComponents, ABoneFollowerFollowsAMirroredSkeletonWithOrWithoutMirroring) {
    // Bone "a" sits at (1, 0) with a local tilt of 30 degrees; the skeleton's object stands
    // at (5, 0, 3). Mirrored, the bone is at (-1, 0) and tilts the other way.
    struct Case {
        float skeletonScaleX;
        bool followFlip, followZ;
        float x, rotation, scaleX, z;
    };
    const Case cases[] = {
        {1, true, true, 6, 30, 1, 3},
        {-1, true, true, 4, -30, -1, 3},
        {-1, false, true, 4, -30, 1, 3},
        {-1, false, false, 4, -30, 1, -7},
        {1, false, false, 6, 30, 1, -7},
    };
    for (const Case& c : cases) {
        WorldSkeleton* w = MakeWorld({5, 0, 3});
        w->skeleton()->scaleX = c.skeletonScaleX;
        w->UpdateLocal.Add([](SkeletonComponent& s) { s.skeleton()->FindBone("a")->rotation = 30; });
        GameObject* plate = GameObject::Create("plate");
        plate->transform()->SetPosition({0, 0, -7});
        auto* f = plate->AddComponent<BoneFollower>();
        f->followSkeletonFlip = c.followFlip;
        f->followZPosition = c.followZ;
        ASSERT_TRUE(f->SetBone(w, "a"));
        Engine::RunHeadless(2);
        Transform* t = plate->transform();
        std::string what = "scaleX " + std::to_string(c.skeletonScaleX) + " flip " + std::to_string(c.followFlip) +
                           " z " + std::to_string(c.followZ);
        EXPECT_NEAR(t->position().x, c.x, 1e-4) << what;
        EXPECT_NEAR(Wrap(t->rotation() - c.rotation), 0, 1e-3) << what;
        EXPECT_EQ(t->localScale().x, c.scaleX) << what;
        EXPECT_NEAR(t->position().z, c.z, 1e-4) << what;
        // Mirrored or not, a following plate's local X axis points along the bone as drawn
        // whenever it follows the mirroring.
        if (c.followFlip) {
            Vector3 axis = t->TransformVector({1, 0, 0});
            Bone* a = w->skeleton()->FindBone("a");
            EXPECT_NEAR(axis.x, a->a, 1e-4) << what;
            EXPECT_NEAR(axis.y, a->c, 1e-4) << what;
        }
        Engine::ResetForTests();
    }
}

TEST_F(SkeletonComponents, ABoneFollowerOfAGoneSkeletonStaysPut) {
    WorldSkeleton* w = MakeWorld();
    GameObject* plate = GameObject::Create("plate");
    auto* f = plate->AddComponent<BoneFollower>();
    ASSERT_TRUE(f->SetBone(w, "b"));
    {
        LogCapture log;
        EXPECT_FALSE(f->SetBone(w, "missing"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no bone 'missing'"));
    }
    ASSERT_TRUE(f->SetBone(w, "b"));
    Engine::RunHeadless(1);
    EXPECT_NEAR(plate->transform()->position().y, 1, 1e-4);
    Object::Destroy(w->gameObject());
    Engine::RunHeadless(2);
    EXPECT_EQ(f->GetSkeleton(), nullptr);
    EXPECT_NEAR(plate->transform()->position().y, 1, 1e-4);
}

TEST_F(SkeletonComponents, WorldSkeletonLayersDrawAtTheirOwnOrders) {
    LogCapture quiet;  // the tiny skeleton's art does not exist
    WorldSkeleton* w = MakeWorld();
    w->separatorSlots = {"front"};
    w->SetSortingOrder(5);
    ASSERT_EQ(w->LayerCount(), 2);
    w->SetLayerOrder(1, 20);
    DrawList list;
    DrawVertex corners[4];
    list.SetNextTag(99);
    list.SubmitQuad({}, corners, SortKey::Of(0, 10));
    w->Draw(list);
    list.Finish();
    auto id = static_cast<std::uint64_t>(w->GetInstanceID());
    EXPECT_EQ(list.DrawnTags(), (std::vector<std::uint64_t>{id, 99, id}));
    // Placed at the object's transform, in world units.
    w->transform()->SetLocalPosition({3, 0, 0});
    DrawList moved;
    w->Draw(moved);
    ASSERT_FALSE(moved.Vertices().empty());
    EXPECT_NEAR(moved.Vertices()[0].x, 3 + 0, 1e-4);  // "r" spans x 0..2 around bone a at x 1
}

TEST_F(SkeletonComponents, InterfaceSkeletonsFadeWithTheirAlphaAndTheirGroups) {
    GameObject* go = GameObject::Create("button");
    LogCapture quiet;
    auto* ui = go->AddComponent<InterfaceSkeleton>();
    ASSERT_TRUE(ui->Initialize(test::TinyData()));
    ui->SetAlpha(0.5f);
    DrawList list;
    ui->Draw(list, SortKey::Of(0, 0), 0.5f);
    ASSERT_EQ(list.Vertices().size(), 8u);
    EXPECT_NEAR(list.Vertices()[0].a, 0.25f, 1e-5);
    // 100 canvas units per skeleton unit: "r" reaches x = 200.
    float maxX = 0;
    for (const auto& v : list.Vertices()) maxX = std::max(maxX, v.x);
    EXPECT_NEAR(maxX, 200, 1e-3);
    DrawList hidden;
    ui->Draw(hidden, SortKey::Of(0, 0), 0);
    EXPECT_TRUE(hidden.Vertices().empty());
}

TEST_F(SkeletonComponents, StartingSkinAndAnimationComeFromTheSettings) {
    GameObject* go = GameObject::Create("s");
    go->SetActive(false);
    auto* w = go->AddComponent<WorldSkeleton>();
    w->startingSkin = "alt";
    w->startingAnimation = "rotA60";
    ASSERT_TRUE(w->Initialize(test::TinyData()));
    go->SetActive(true);
    EXPECT_EQ(w->state()->GetCurrent(0)->AnimationName(), "rotA60");
    EXPECT_NEAR(w->skeleton()->FindBone("a")->rotation, 60, 1e-3);
    EXPECT_EQ(static_cast<const RegionAttachment*>(w->skeleton()->FindSlot("s")->GetAttachment())->path, "alt_red");
}

}  // namespace
}  // namespace sc
