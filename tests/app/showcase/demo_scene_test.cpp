/*
 * Loads the Demo scene without a window, feeds it pointer and key events, and checks what the
 * widgets show afterwards. Targets are found by object name: PixelOf turns an element into a
 * window pixel, and Tap or Send delivers events there, running one engine frame per event so that
 * each check reads a state the scene has already processed. The fixture finishes its base SetUp
 * and registers the scenes before it loads one by name.
 */
#include <gtest/gtest.h>

#include "app/scene_builders/scene_registry.h"
#include "headless_window_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/recycling_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {
namespace {

// The demo played with synthetic input at the default window size.
class DemoScene : public HeadlessWindowTest {
protected:
    void SetUp() override {
        HeadlessWindowTest::SetUp();
        RegisterScenes();
        ASSERT_TRUE(SceneManager::LoadScene("Demo"));
        // A few frames let the scene start before a test measures positions in it.
        Frames(5);
    }
    void TearDown() override { HeadlessWindowTest::TearDown(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60);
    }
    // Window pixel (y down) of an element's centre.
    static Vector2 PixelOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        // An ASSERT cannot be used in a function that returns a value, so a missing name records a
        // failure here and the test goes on with a default pixel.
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        auto* rt = go->transformAs<RectTransform>();
        Vector2 c = rt->rect().center();
        Vector3 s = Camera::main()->WorldToScreenPoint(rt->TransformPoint({c.x, c.y, 0}));
        // Screen points count y from the bottom, input counts it from the top of the 960-pixel
        // window: a point at y 900 becomes pixel 60.
        return {s.x, 960 - s.y};
    }
    static void Send(const InputEvent& e) {
        Input::Feed(e);
        Engine::Frame(1.0f / 60);
    }
    static void Tap(Vector2 p) {
        Send(InputEvent::PointerMove(p.x, p.y));
        Send(InputEvent::PointerDown(p.x, p.y));
        Send(InputEvent::PointerUp(p.x, p.y));
    }
    static std::string LabelOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text() : "";
    }
};

TEST_F(DemoScene, ButtonPressesSqueezeAndClicksCount) {
    Vector2 p = PixelOf("Button");
    GameObject* button = GameObject::Find("Button");
    Send(InputEvent::PointerMove(p.x, p.y));
    Send(InputEvent::PointerDown(p.x, p.y));
    EXPECT_LT(button->transform()->localScale().x, 1.0f) << "pressed";
    Send(InputEvent::PointerUp(p.x, p.y));
    EXPECT_EQ(button->transform()->localScale().x, 1.0f) << "released";
    EXPECT_EQ(LabelOf("Button"), "Clicked 1");
    Tap(p);
    EXPECT_EQ(LabelOf("Button"), "Clicked 2");
}

TEST_F(DemoScene, ToggleFlipsAndAFocusedSliderFollowsArrowKeys) {
    Tap(PixelOf("Toggle"));
    EXPECT_EQ(GameObject::Find("ToggleLabel")->GetComponent<Text>()->text(), "Sauce: off");
    auto* slider = GameObject::Find("Slider")->GetComponent<Slider>();
    slider->Select();
    Send(InputEvent::KeyDown(Key::Right));
    EXPECT_EQ(slider->value(), 61);
    EXPECT_EQ(GameObject::Find("SliderValue")->GetComponent<Text>()->text(), "61%");
}

TEST_F(DemoScene, ListScrollsAndRecyclesItsRows) {
    auto* list = GameObject::Find("ScrollView")->GetComponent<RecyclingList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->NumberOfCells(), 200);
    EXPECT_EQ(list->StartDataIndex(), 0);
    const int shown = static_cast<int>(list->ActiveCellViews().size());
    Vector2 p = PixelOf("ScrollView");
    // Each pass drags upwards by 160 pixels, from 80 below the centre to 80 above it in eight
    // moves of 20, so four passes cover 640.
    for (int k = 0; k < 4; ++k) {
        Send(InputEvent::PointerDown(p.x, p.y + 80));
        for (int i = 1; i <= 8; ++i) Send(InputEvent::PointerMove(p.x, p.y + 80 - 20.0f * i));
        Send(InputEvent::PointerUp(p.x, p.y - 80));
    }
    Frames(120);
    EXPECT_GT(list->StartDataIndex(), 3);
    // A list that recycles keeps about a screenful of cells however far it scrolls; the one extra
    // allows for rows cut off at both the top and the bottom edge.
    EXPECT_LE(static_cast<int>(list->ActiveCellViews().size()), shown + 1);
    EXPECT_EQ(LabelOf("Button"), "Press me") << "dragging the list clicked nothing";

    // And the whole thing draws.
    SoftwareRenderer sr(540, 960);
    DrawList drawn;
    FrameRenderer::Render(sr, drawn);
    EXPECT_GT(drawn.CommandCount(), 30u);
}

}  // namespace
}  // namespace sc
