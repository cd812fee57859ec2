/*
 * Drives skeleton components as a running game would and checks what reaches bones, transforms,
 * draw order and pixels. The tests build objects on the same tiny skeleton data, adjust settings,
 * slots or the local bone hook, and then either run headless frames or render directly to a draw
 * list or a software target. In a frame the animation writes the local bones, the hook may change
 * them, world transforms follow, and bone followers copy the result. The engine and the camera's
 * target size are shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/skeleton/bone_follower.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/skeleton/skeleton_test_data.h"
#include "platform/skeleton/world_skeleton.h"

namespace sc {
namespace {

class SkeletonComponents : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    // The target size is set through a static call and belongs to no single camera, so it is
    // cleared as well as the engine; otherwise a size from one test could reach the next.
    void TearDown() override {
        Engine::ResetForTests();
        Camera::SetTargetSize(0, 0);
    }
    // A 100 x 100 pixel target showing one world unit across.
    Camera* MakeCamera() {
        Input::SetScreenSize(100, 100);
        auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
        // This is half the height of the view in world units: 0.5 on a square target gives a view
        // from -0.5 to 0.5 both ways, or 100 pixels per unit.
        cam->orthographicSize = 0.5f;
        cam->backgroundColor = Color::black();
        return cam;
    }

    // Builds a ready skeleton with its data loaded. The component belongs to its game object, so
    // the returned pointer must not be used after the object is destroyed or the engine is reset.
    WorldSkeleton* MakeWorld(Vector3 at = {}) {
        GameObject* go = GameObject::Create("skeleton");
        go->transform()->SetLocalPosition(at);
        auto* w = go->AddComponent<WorldSkeleton>();
        w->Initialize(test::TinyData());
        return w;
    }
};

// Brings an angle into -180 to 180, so that a difference of a whole turn counts as none: -30
// against 330 gives -360, which becomes 0.
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(SkeletonComponents, TheFrameAdvancesEnabledSkeletonsOnly) {
    WorldSkeleton* on = MakeWorld();
    WorldSkeleton* off = MakeWorld();
    on->state()->SetAnimation(0, "long", false);
    off->state()->SetAnimation(0, "long", false);
    off->SetEnabled(false);
    // Sixty headless frames add up to one second of track time. The disabled skeleton keeps its
    // track entry but is not advanced, so its time can be compared with exactly 0.
    Engine::RunHeadless(60);
    EXPECT_NEAR(on->state()->GetCurrent(0)->trackTime, 1.0f, 1e-3);
    EXPECT_NEAR(on->skeleton()->FindBone("a")->rotation, 10, 1e-2);
    EXPECT_EQ(off->state()->GetCurrent(0)->trackTime, 0);
}

TEST_F(SkeletonComponents, TheLocalBoneHookOverridesAnAnimatedBoneBeforeWorldTransforms) {
    WorldSkeleton* w = MakeWorld();
    w->state()->SetAnimation(0, "rotAB", true);
    float seenByHook = -1;
    // The hook reads the bone before writing it, which proves the order from both sides: 90 means
    // the animation had already been applied, and the written 10 degrees and y 2 showing up in the
    // world values means the world transforms came later.
    w->UpdateLocal.Add([&](SkeletonAnimator& c) {
        Bone* a = c.skeleton()->FindBone("a");
        seenByHook = a->rotation;
        a->rotation = 10;
        a->y = 2;
    });
    Engine::RunHeadless(3);
    Bone* a = w->skeleton()->FindBone("a");
    EXPECT_NEAR(seenByHook, 90, 1e-3);  // the animation was applied first
    EXPECT_NEAR(a->WorldRotation(), 10, 1e-3);
    EXPECT_NEAR(a->worldY(), 2, 1e-4);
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
        // The expected pose of the plate. x is the object's 5 plus the bone's 1, or minus 1 when
        // mirrored, giving 6 or 4; z is the skeleton's 3 when followed and the plate's own -7 when
        // not. The scale turns to -1 only when the skeleton is mirrored and the flip is followed.
        float x, rotation, scaleX, z;
        float boneScaleY = 1;  // 0: squashed flat, as when an animation grows it from nothing
    };
    const Case cases[] = {
        {1, true, true, 6, 30, 1, 3},
        {-1, true, true, 4, -30, -1, 3},
        {-1, false, true, 4, -30, 1, 3},
        {-1, false, false, 4, -30, 1, -7},
        {1, false, false, 6, 30, 1, -7},
        {1, false, true, 6, 30, 1, 3, 0},
        {-1, false, true, 4, -30, 1, 3, 0},
    };
    for (const Case& c : cases) {
        WorldSkeleton* w = MakeWorld({5, 0, 3});
        w->skeleton()->scaleX = c.skeletonScaleX;
        // The pose is written in the hook so that it is set again in each frame, before the world
        // transforms that the follower reads.
        w->UpdateLocal.Add([&c](SkeletonAnimator& s) {
            s.skeleton()->FindBone("a")->rotation = 30;
            s.skeleton()->FindBone("a")->scaleY = c.boneScaleY;
        });
        GameObject* plate = GameObject::Create("plate");
        // The starting z differs from the skeleton's 3, so the final z tells whether it was
        // followed or left alone.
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
        // Compared as a wrapped difference, because the transform may report the same direction as
        // -30 or as 330.
        EXPECT_NEAR(Wrap(t->rotation() - c.rotation), 0, 1e-3) << what;
        EXPECT_EQ(t->localScale().x, c.scaleX) << what;
        EXPECT_NEAR(t->position().z, c.z, 1e-4) << what;
        // Mirrored or not, a following plate's local X axis points along the bone as drawn
        // whenever it follows the mirroring.
        if (c.followFlip) {
            // In the mirrored case a rotation of -30 with x scale -1 takes (1, 0, 0) to about
            // (-0.87, 0.5). That is the bone's own 30 degree direction with its x negated, which
            // is what a() and c() hold.
            Vector3 axis = t->TransformVector({1, 0, 0});
            Bone* a = w->skeleton()->FindBone("a");
            EXPECT_NEAR(axis.x, a->a(), 1e-4) << what;
            EXPECT_NEAR(axis.y, a->c(), 1e-4) << what;
        }
        // Clears this case's skeleton and plate, so that they do not take part in the frames of
        // the next case.
        Engine::ResetForTests();
    }
}

TEST_F(SkeletonComponents, ABoneFollowerOfAnInterfaceSkeletonFollowsInCanvasUnits) {
    GameObject* go = GameObject::Create("badge");
    go->transform()->SetLocalPosition({10, 20, 0});
    auto* ui = go->AddComponent<InterfaceSkeleton>();
    ASSERT_TRUE(ui->Initialize(test::TinyData()));
    // The scale applies to bone positions inside the object: b at (0, 1) becomes (0, 50), and
    // adding the object's (10, 20) gives (10, 70).
    ui->unitsPerSkeletonUnit = 50;
    // Code that takes either kind of skeleton finds this one as a skeleton animator.
    EXPECT_EQ(go->GetComponent<SkeletonAnimator>(), static_cast<SkeletonAnimator*>(ui));
    GameObject* icon = GameObject::Create("icon");
    ASSERT_TRUE(icon->AddComponent<BoneFollower>()->SetBone(ui, "b"));  // bone b sits at (0, 1)
    Engine::RunHeadless(1);
    EXPECT_NEAR(icon->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(icon->transform()->position().y, 70, 1e-4);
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
    // Binds again after the failed call, so that the rest of the test does not depend on what the
    // follower holds after an unknown bone name.
    ASSERT_TRUE(f->SetBone(w, "b"));
    Engine::RunHeadless(1);
    EXPECT_NEAR(plate->transform()->position().y, 1, 1e-4);
    Object::Destroy(w->gameObject());
    Engine::RunHeadless(2);
    // Once its target is destroyed the follower reports null instead of a dangling pointer, and
    // the plate keeps the last y it was given, 1, rather than returning to 0.
    EXPECT_EQ(f->GetSkeleton(), nullptr);
    EXPECT_NEAR(plate->transform()->position().y, 1, 1e-4);
}

TEST_F(SkeletonComponents, WorldSkeletonLayersDrawAtTheirOwnOrdersAmongOtherRenderers) {
    LogCapture quiet;  // the tiny skeleton's pictures do not exist: plain quads
    MakeCamera();
    WorldSkeleton* w = MakeWorld();
    // The named slot starts a new layer, so the slots before it form layer 0 and those from it
    // onwards form layer 1.
    w->separatorSlots = {"front"};
    ASSERT_EQ(w->LayerCount(), 2);
    GameObject* between = GameObject::Create("between");
    auto* sprite = between->AddComponent<SpriteRenderer>();
    // Sixteen opaque white pixels of four bytes each. Being static, the bytes stay valid for as
    // long as the texture made from them.
    static std::vector<std::uint8_t> px(4 * 4 * 4, 255);
    sprite->sprite = Sprite::FromTexture(TextureStore::Instance().Create(4, 4, px.data()));
    sprite->sortingOrder = 10;
    // Lists the names of the drawn objects from back to front. A tag carries an object's instance
    // ID, and tags that lead to no game object are skipped. The list is rebuilt on each call
    // because the orders change between calls.
    auto drawn = [&] {
        DrawList list;
        FrameRenderer::BuildDrawList(list, 100, 100);
        std::vector<std::string> names;
        for (std::uint64_t tag : list.DrawnTags())
            if (auto* go = dynamic_cast<GameObject*>(Object::FindByInstanceID(static_cast<int>(tag))))
                names.push_back(go->name);
        return names;
    };
    struct Case {
        // A layer value of -1 means that the case sets no order for that layer, which leaves it at
        // the skeleton's sorting order.
        int sortingOrder, layer0, layer1;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {5, -1, -1, {"skeleton", "skeleton", "between"}},
        {15, -1, -1, {"between", "skeleton", "skeleton"}},
        {5, -1, 20, {"skeleton", "between", "skeleton"}},
        {15, 0, 5, {"skeleton", "skeleton", "between"}},
    };
    for (const Case& c : cases) {
        // The order of the whole skeleton goes first and the layer orders then override it. In the
        // last case 15 alone would put both layers after the sprite at 10, but 0 and 5 bring them
        // back before it.
        w->SetSortingOrder(c.sortingOrder);
        if (c.layer0 >= 0) w->SetLayerOrder(0, c.layer0);
        if (c.layer1 >= 0) w->SetLayerOrder(1, c.layer1);
        EXPECT_EQ(drawn(), c.expected) << "order " << c.sortingOrder << " layers " << c.layer0 << ", " << c.layer1;
    }
    // A hidden layer is left out; the other still draws at its order.
    w->SetSortingOrder(5);
    w->SetLayerVisible(1, false);
    EXPECT_FALSE(w->IsLayerVisible(1));
    EXPECT_EQ(drawn(), (std::vector<std::string>{"skeleton", "between"}));
    w->SetLayerVisible(1, true);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"skeleton", "skeleton", "between"}));
}

TEST_F(SkeletonComponents, WorldSkeletonsDrawAtTheirTransformTintedByTheirColours) {
    LogCapture quiet;
    MakeCamera();
    WorldSkeleton* w = MakeWorld({-1, 0, 0});  // "r" (2 x 2 around bone a at x 1) covers the view
    // Hides the second picture, so that only the red slot can colour the pixel under test. Half
    // alpha over black then gives red 0x80, with the red byte highest and alpha lowest in the
    // pixel value.
    w->skeleton()->FindSlot("front")->color.a = 0;
    w->skeleton()->FindSlot("s")->color = {1, 0, 0, 1};
    w->color = Color(1, 1, 1, 0.5f);
    SoftwareRenderer sr(100, 100);
    DrawList list;
    FrameRenderer::Render(sr, list);
    EXPECT_EQ(sr.PixelAt(50, 50), 0x800000FFu);
    // The picture now spans x -3.5 to -1.5 while the view spans -0.5 to 0.5, so the centre pixel
    // keeps the black background.
    w->transform()->SetLocalPosition({-3.5f, 0, 0});  // now right of the view's left edge only
    FrameRenderer::Render(sr, list);
    EXPECT_EQ(sr.PixelAt(50, 50), 0x000000FFu);
}

TEST_F(SkeletonComponents, InterfaceSkeletonsFadeWithTheirAlphaAndTheirGroups) {
    LogCapture quiet;
    Camera* cam = MakeCamera();
    Canvas* canvas = Canvas::Create("canvas", cam);
    // With the reference resolution equal to the target, one canvas unit is one pixel and the
    // origin is at the centre: pixel x 60 is canvas x 10, inside the picture, and pixel x 40 is
    // -10, outside it.
    canvas->GetComponent<CanvasScaler>()->referenceResolution = {100, 100};
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* go = CreateUIObject("button", panel->transform());
    auto* ui = go->AddComponent<InterfaceSkeleton>();
    ASSERT_TRUE(ui->Initialize(test::TinyData()));
    ui->unitsPerSkeletonUnit = 10;  // "r" covers canvas x 0..20, y -10..10
    ui->skeleton()->FindSlot("s")->color = {1, 0, 0, 1};
    struct Case {
        // The two alphas multiply, although the group sits on the parent panel: 0.5 x 0.5 leaves a
        // quarter of full red, 0x40 over black.
        float skeletonAlpha, groupAlpha;
        std::uint32_t pixel;
    };
    for (Case c : {Case{1, 1, 0xFF0000FFu}, Case{0.5f, 1, 0x800000FFu}, Case{0.5f, 0.5f, 0x400000FFu},
                   Case{1, 0, 0x000000FFu}}) {
        ui->skeleton()->color.a = c.skeletonAlpha;
        group->alpha = c.groupAlpha;
        SoftwareRenderer sr(100, 100);
        DrawList list;
        FrameRenderer::Render(sr, list);
        EXPECT_EQ(sr.PixelAt(60, 50), c.pixel) << c.skeletonAlpha << " x " << c.groupAlpha;
        EXPECT_EQ(sr.PixelAt(40, 50), 0x000000FFu) << "left of the bone nothing is drawn";
    }
}

TEST_F(SkeletonComponents, StartingSkinAndAnimationComeFromTheSettings) {
    GameObject* go = GameObject::Create("s");
    // The object stays inactive until the skin, animation and data are all in place, so that
    // nothing starts with half of the settings.
    go->SetActive(false);
    auto* w = go->AddComponent<WorldSkeleton>();
    w->startingSkin = "alt";
    w->startingAnimation = "rotA60";
    ASSERT_TRUE(w->Initialize(test::TinyData()));
    go->SetActive(true);
    // No frame has been run at this point: setting up and activating the object is enough to start
    // the animation and to put its first pose on the bones.
    EXPECT_EQ(w->state()->GetCurrent(0)->AnimationName(), "rotA60");
    EXPECT_NEAR(w->skeleton()->FindBone("a")->rotation, 60, 1e-3);
    EXPECT_EQ(static_cast<const RegionAttachment*>(w->skeleton()->FindSlot("s")->GetAttachment())->path, "alt_red");
}

}  // namespace
}  // namespace sc
