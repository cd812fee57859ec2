#include "screens/shell/screen_match_switcher.h"

#include <gtest/gtest.h>

#include "persistence/global_settings.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace sc {
namespace {

// A canvas with the shape switcher, a top panel that moves with the window's shape and an
// element a positioner places on standard screens.
struct ShapedCanvas {
    Canvas* canvas = nullptr;
    GameObject *top = nullptr, *placed = nullptr;
    ShapedCanvas() {
        // The adapters act when they wake, once the tree is built.
        ObjectBuildScope scope;
        canvas = Canvas::Create("Canvas");
        canvas->gameObject()->AddComponent<ScreenMatchSwitcher>();
        top = CreateUIObject("Top", canvas->transform());
        top->transform()->SetLocalPosition({0, 700, 0});
        top->AddComponent<TopPanelOffsetForScreen>();
        placed = CreateUIObject("Placed", canvas->transform());
        placed->transformAs<RectTransform>()->SetAnchoredPosition({30, 40});
        placed->AddComponent<UIPositioner>()->posY_16x9 = -250;
    }
};

TEST(ScreenShapes, TallStandardAndSquareWindowsEachGetTheirLayout) {
    struct Case {
        int w, h;
        float match;      // 0 follows the width, 1 the height
        float topOffset;  // how far the top panel moves up
        bool positioned;  // a UIPositioner moves its element
    };
    for (const Case c :
         {Case{540, 960, 0, 100, true}, Case{1080, 1920, 0, 100, true}, Case{720, 1600, 0, 0, false},
          Case{1080, 2340, 0, 0, false}, Case{960, 960, 1, 100, true}}) {
        Engine::ResetForTests();
        GlobalSettings::SetScreenSize(c.w, c.h);
        const auto [canvas, top, placed] = ShapedCanvas();
        EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, c.match)
            << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 700 + c.topOffset) << c.w << "x" << c.h;
        const Vector2 p = placed->transformAs<RectTransform>()->anchoredPosition();
        EXPECT_EQ(p, c.positioned ? (Vector2{0, -250}) : (Vector2{30, 40})) << c.w << "x" << c.h;
    }
    GlobalSettings::SetScreenSize(1080, 1920);  // the start value
    Engine::ResetForTests();
}

// The player resizes the window while a screen is open: the layout follows on the next frame,
// there and back again, without the offsets piling up.
TEST(ScreenShapes, AWindowResizedWhileRunningGetsTheLayoutOfItsNewShape) {
    Engine::ResetForTests();
    GlobalSettings::SetScreenSize(540, 960);
    const auto [canvas, top, placed] = ShapedCanvas();
    struct Case {
        int w, h;
        float match, topY;
        Vector2 placed;
    };
    for (const Case c : {Case{960, 960, 1, 800, {0, -250}}, Case{720, 1600, 0, 700, {30, 40}},
                         Case{540, 960, 0, 800, {0, -250}}, Case{1080, 2340, 0, 700, {30, 40}}}) {
        GlobalSettings::SetScreenSize(c.w, c.h);
        Engine::Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, c.match)
            << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(top->transform()->localPosition().y, c.topY) << c.w << "x" << c.h;
        EXPECT_EQ(placed->transformAs<RectTransform>()->anchoredPosition(), c.placed) << c.w << "x" << c.h;
    }
    GlobalSettings::SetScreenSize(1080, 1920);
    Engine::ResetForTests();
}

}  // namespace
}  // namespace sc
