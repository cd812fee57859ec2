// Head and pupils eased towards their targets and written over the animations, on the rabbit
// skeleton itself.
#include "characters/rabbit_bone_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "characters/rabbit_skeleton_names.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/skeleton/world_skeleton.h"

namespace sc {
namespace {

namespace r = skeletons::rabbit;

class BoneControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        GameObject* go = GameObject::Create("rabbit");
        skeleton = go->AddComponent<WorldSkeleton>();
        ASSERT_TRUE(skeleton->Initialize(SkeletonLibrary::Get(r::kFile)));
        controller = go->AddComponent<RabbitBoneController>();
    }
    void TearDown() override { Engine::ResetForTests(); }
    static void Seconds(float s) { Engine::RunHeadless(static_cast<int>(std::lround(s * 60))); }
    Bone& Pupil() { return *skeleton->skeleton()->FindBone(r::kBonePupil); }
    Bone& Head() { return *skeleton->skeleton()->FindBone(r::kBoneHead); }

    WorldSkeleton* skeleton = nullptr;
    RabbitBoneController* controller = nullptr;
};

TEST_F(BoneControllerTest, RestsAtTheSetupPose) {
    EXPECT_FLOAT_EQ(controller->HeadDefaultAngle(), Head().Data().rotation);
    EXPECT_FLOAT_EQ(controller->PupilDefaultPosition().x, Pupil().Data().x);
    EXPECT_FLOAT_EQ(controller->PupilDefaultPosition().y, Pupil().Data().y);
    // The skeleton's rest angle lies inside the range the head may turn through.
    EXPECT_GT(controller->HeadDefaultAngle(), RabbitBoneController::MIN_HEAD_ANGLE);
    EXPECT_LT(controller->HeadDefaultAngle(), RabbitBoneController::MAX_HEAD_ANGLE);
}

TEST_F(BoneControllerTest, EyePositionsLieOnACircleAroundTheRest) {
    struct Case {
        float angle, distance, dx, dy;
    };
    for (Case c : {Case{0, 1, 0.32f, 0}, Case{90, 1, 0, 0.32f}, Case{180, 0.5f, -0.16f, 0},
                   Case{270, 0.86f, 0, -0.2752f}}) {
        controller->SetEyePosition(c.angle, c.distance);
        const Vector3 d = controller->PupilTargetPosition() - controller->PupilDefaultPosition();
        EXPECT_NEAR(d.x, c.dx, 1e-5) << c.angle << " deg";
        EXPECT_NEAR(d.y, c.dy, 1e-5) << c.angle << " deg";
    }
}

TEST_F(BoneControllerTest, HeadAnglesBySignedFractionsOfTheRange) {
    const float rest = controller->HeadDefaultAngle();
    struct Case {
        float percent, expected;
    };
    for (Case c : {Case{1, 25}, Case{-1, 130}, Case{0, rest}, Case{0.5f, rest - 0.5f * (rest - 25)},
                   Case{-0.5f, rest + 0.5f * (130 - rest)}}) {
        controller->SetHeadAngle(c.percent);
        EXPECT_NEAR(controller->HeadTargetAngle(), c.expected, 1e-4) << c.percent;
    }
}

TEST_F(BoneControllerTest, HeadAndPupilsEaseTowardsTheTargetsOverTheAnimations) {
    // An eye expression that keys the pupils plays underneath; the controller still wins.
    skeleton->state()->SetAnimation(r::EYES_TRACK, r::Eye("shocked"), true);
    controller->SetHeadAngle(1);
    controller->SetEyePosition(90, 1);
    const float rest = controller->HeadDefaultAngle();
    Seconds(1);
    // Exponential easing: about e^-1.7 of the way is left after a second.
    const float left = (controller->HeadAngle() - 25) / (rest - 25);
    EXPECT_NEAR(left, std::pow(1 - 1.7f / 60, 60), 0.01);
    EXPECT_NEAR(Head().rotation, controller->HeadAngle(), 1e-3);
    EXPECT_NEAR(Pupil().y - Pupil().Data().y, 0.32f * (1 - std::pow(1 - 2.5f / 60, 60)), 0.01);
    EXPECT_NEAR(Pupil().x, controller->PupilPosition().x, 1e-5);
    Seconds(10);
    EXPECT_NEAR(controller->HeadAngle(), 25, 0.01);
}

TEST_F(BoneControllerTest, EyesFollowAMovingTarget) {
    Engine::RunHeadless(1);
    GameObject* target = GameObject::Create("ingredient");
    const Vector3 eye = skeleton->BoneWorldPosition(*skeleton->skeleton()->FindBone(r::kBoneEye));
    // Above the eyes, then far to the left (where the rabbit looks, facing left).
    target->transform()->SetPosition(eye + Vector3{0, 5, 0});
    controller->SetTarget(target->transform(), 0);
    Seconds(0.1f);
    Vector3 d = controller->PupilTargetPosition() - controller->PupilDefaultPosition();
    // Straight up, give or take the head's own turn towards it.
    EXPECT_NEAR(std::atan2(d.y, d.x) * 180 / 3.14159265f, 90, 5);
    EXPECT_NEAR(d.magnitude(), 0.86f * 0.32f, 1e-4);

    target->transform()->SetPosition(eye + Vector3{-5, 0, 0});
    Seconds(3);
    d = controller->PupilTargetPosition() - controller->PupilDefaultPosition();
    EXPECT_NEAR(std::fabs(std::atan2(d.y, d.x) * 180 / 3.14159265f), 180, 2);
    EXPECT_LT(Pupil().x, Pupil().Data().x - 0.2f);  // the bone itself went there
    // A point level with the eyes in front leaves the head at rest.
    EXPECT_NEAR(controller->HeadTargetAngle(), controller->HeadDefaultAngle(), 1e-3);

    // Released: the pupils go home.
    controller->ResetAll(0);
    Seconds(4);
    EXPECT_NEAR(Pupil().x, Pupil().Data().x, 1e-3);
}

TEST_F(BoneControllerTest, ATargetBehindTheRabbitLeavesTheHeadAtRestWhileTheEyesFollow) {
    Engine::RunHeadless(1);
    const Vector3 eye = skeleton->BoneWorldPosition(*skeleton->skeleton()->FindBone(r::kBoneEye));
    // Facing left; the point is behind, up to the right.
    controller->SetHeadAngle(0.7f);
    controller->SetHeadAngle(eye + Vector3{4, 3, 0});
    EXPECT_FLOAT_EQ(controller->HeadTargetAngle(), controller->HeadDefaultAngle());
    controller->SetEyePosition(eye + Vector3{4, 3, 0});
    const Vector3 d = controller->PupilTargetPosition() - controller->PupilDefaultPosition();
    EXPECT_GT(d.x, 0);
    EXPECT_GT(d.y, 0);
    // In front and above: the head lifts (a smaller angle), clamped at the top of its range.
    controller->SetHeadAngle(eye + Vector3{-3, 3, 0});
    EXPECT_LT(controller->HeadTargetAngle(), controller->HeadDefaultAngle());
    controller->SetHeadAngle(eye + Vector3{-1.01f, 40, 0});
    EXPECT_FLOAT_EQ(controller->HeadTargetAngle(), RabbitBoneController::MIN_HEAD_ANGLE);
    controller->SetHeadAngle(eye + Vector3{-1.01f, -40, 0});
    EXPECT_FLOAT_EQ(controller->HeadTargetAngle(), RabbitBoneController::MAX_HEAD_ANGLE);
}

TEST_F(BoneControllerTest, DelayedTargetsAndResets) {
    GameObject* target = GameObject::Create("ingredient");
    controller->SetTarget(target->transform(), 0.5f);
    Seconds(0.25f);
    EXPECT_FALSE(controller->EyeTarget);
    // A reset while the target is still pending cancels it.
    controller->ResetAll(0);
    Seconds(0.5f);
    EXPECT_FALSE(controller->EyeTarget);
    EXPECT_FALSE(controller->HeadTarget);

    controller->SetTarget(target->transform(), 0.5f);
    Seconds(0.6f);
    EXPECT_EQ(controller->EyeTarget.Get(), target->transform());
    EXPECT_EQ(controller->HeadTarget.Get(), target->transform());

    // A delayed reset calls back once it has released both.
    int called = 0;
    controller->ResetAll(1, [&] { ++called; });
    Seconds(0.9f);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(controller->EyeTarget);
    Seconds(0.2f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(controller->EyeTarget);
    EXPECT_FLOAT_EQ(controller->HeadTargetAngle(), controller->HeadDefaultAngle());
}

}  // namespace
}  // namespace sc
