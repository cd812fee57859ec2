/*
 * Checks how CameraController sizes the view, follows a target above a lowest height, changes
 * direction and shakes. MakeRig builds a rig with a child camera, a border that marks the panel
 * edge and a separate target, and each test then moves the target or the clock and reads the
 * result back. Following shows in the rig's own position and the shake in the child camera's local
 * position, so the two can be checked apart.
 */
#include "widgets/camera_controller.h"

#include "widget_fixture.h"

namespace sc {
namespace {

class CameraControllerTest : public WidgetTest {
protected:
    // A rig with its own camera, the button panel's top edge 6 units below the rig.
    CameraController* MakeRig() {
        // Holds back waking until the scope ends, so the controller finds canvasBorder already set
        // although it is assigned after AddComponent.
        ObjectBuildScope scope;
        // Turns the fixture's camera off, so that the rig's camera is the one in use.
        camera->SetEnabled(false);
        GameObject* rig = GameObject::Create("Rig");
        GameObject* camGo = GameObject::Create("RigCamera", rig->transform());
        rigCamera = camGo->AddComponent<Camera>();
        border = CreateUIObject("Border", rig->transform());
        border->transform()->SetLocalPosition({0, -6, 0});
        // The target stands outside the rig's tree; as a child it would move along with the camera
        // that follows it.
        target = GameObject::Create("Dish")->transform();
        auto* cc = rig->AddComponent<CameraController>();
        cc->canvasBorder = border->transformAs<RectTransform>();
        return cc;
    }
    Camera* rigCamera = nullptr;
    GameObject* border = nullptr;
    Transform* target = nullptr;
};

TEST_F(CameraControllerTest, FitsTheViewToTheScreen) {
    struct Case {
        int w, h;
        // Half the view height is h / w * 5.4 but no less than 9.6 in these cases. 1080x1920 gives
        // exactly 9.6 and 1080x2400 gives 12, while 1440x1920 would give 7.2 and is held at 9.6.
        float half;
    } cases[] = {{1080, 1920, 9.6f}, {1080, 2400, 2400.0f / 1080 * 5.4f}, {1440, 1920, 9.6f}};
    for (const Case& c : cases) {
        Camera::SetTargetSize(c.w, c.h);
        CameraController* cc = MakeRig();
        cc->isDynamic = false;
        cc->UpdateParams();
        EXPECT_NEAR(rigCamera->orthographicSize, c.half, 1e-4f) << c.w << "x" << c.h;
        // Removes the rig at once, so the next screen size is measured with a single rig alive.
        Object::DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CameraControllerTest, FollowsItsTargetWithinItsBounds) {
    CameraController* cc = MakeRig();
    // The world's bottom stays safeDistanceBottom above the panel's edge.
    EXPECT_FLOAT_EQ(cc->cameraMinY, 0 + 1.2f + 6);
    // The lowest height is 1.2 + 6 = 7.2, so the rig starts at 10.8.
    EXPECT_FLOAT_EQ(cc->transform()->position().y, cc->cameraMinY + 3.6f) << "starts high and comes down";
    Wait(8.0f);
    EXPECT_NEAR(cc->transform()->position().y, cc->cameraMinY, 0.05f);

    // A dish growing upwards is followed; below the lowest height it is not.
    cc->SetMaxSpeed(1);
    cc->SetTarget(target, {0, 0, 0});
    target->SetPosition({0, 20, 0});
    Wait(6.0f);
    EXPECT_NEAR(cc->transform()->position().y, 20, 0.2f);
    // Far below the lowest height of 7.2, so the rig must come to rest at the bound and not at the
    // target.
    target->SetPosition({0, -50, 0});
    Wait(10.0f);
    EXPECT_NEAR(cc->transform()->position().y, cc->cameraMinY, 0.05f);
    EXPECT_GE(cc->transform()->position().y, cc->cameraMinY - 1e-4f);
}

TEST_F(CameraControllerTest, StopsBeforeReversing) {
    CameraController* cc = MakeRig();
    Wait(8.0f);
    cc->SetMaxSpeed(1);
    cc->SetTarget(target, {0, 0, 0});
    target->SetPosition({0, 30, 0});
    Wait(1.5f);
    const float climbing = cc->speed;
    EXPECT_GT(climbing, 0.3f);
    // The target jumps below: the speed restarts from rest.
    target->SetPosition({0, cc->cameraMinY + 0.5f, 0});
    Wait(kFrame);
    EXPECT_LT(cc->speed, climbing * 0.1f);
    cc->ResetSpeed();
    EXPECT_FLOAT_EQ(cc->speed, cc->defaultSpeed);
}

TEST_F(CameraControllerTest, ShakeReturnsToTheMiddle) {
    CameraController* cc = MakeRig();
    cc->ShakeCamera();
    Wait(0.1f);
    // The shake moves the camera inside the rig: about 0.1 units aside after 0.1 s and exactly
    // back at 0 by 0.35 s.
    EXPECT_NEAR(rigCamera->transform()->localPosition().x, 0.1f, 1e-3f);
    Wait(0.25f);
    EXPECT_FLOAT_EQ(rigCamera->transform()->localPosition().x, 0);
}

}  // namespace
}  // namespace sc
