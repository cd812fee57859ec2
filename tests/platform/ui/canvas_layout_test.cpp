#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/render/texture_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"

namespace sc {
namespace {

class CanvasLayout : public ::testing::Test {
protected:
    // The screen size comes before the camera and canvas, so both are created with a size already
    // in place.
    void SetUp() override {
        Engine::ResetForTests();
        Resize(200, 100);
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
        canvas = Canvas::Create("canvas", camera);
    }
    // The target size belongs to the Camera class and not to the camera made here, so it is put
    // back separately.
    void TearDown() override {
        Engine::ResetForTests();
        Camera::SetTargetSize(0, 0);
    }
    // Input and Camera are each told the size, and the two must agree. Nothing is laid out here;
    // that waits for Canvas::UpdateAll.
    void Resize(int w, int h) {
        Input::SetScreenSize(w, h);
        Camera::SetTargetSize(w, h);
    }
    // One canvas unit per pixel.
    void OneToOne() {
        // With the reference equal to the screen, both ratios are 1 (200 / 200 and 100 / 100), so
        // the scale is 1 whatever the match setting.
        canvas->GetComponent<CanvasScaler>()->referenceResolution = {
            static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
        Canvas::UpdateAll();
    }
    // A null parent puts the box directly on the canvas.
    RectTransform* Box(Transform* parent, Vector2 size) {
        GameObject* go = CreateUIObject("box", parent ? parent : canvas->transform());
        go->transformAs<RectTransform>()->SetSize(size);
        return go->transformAs<RectTransform>();
    }
    // Each call returns a picture of its own, so earlier ones are not affected when the image
    // changes and is drawn again.
    SoftwareRenderer Draw() {
        SoftwareRenderer sr(camera->pixelWidth(), camera->pixelHeight());
        DrawList list;
        FrameRenderer::Render(sr, list);
        return sr;
    }
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasLayout, ScalerMatchesWidthOrHeightOfTheReference) {
    struct Case {
        int w, h;
        float match, factor;
    };
    // Match 0 follows the width (540 / 1080) and match 1 the height (960 / 1920). In between, the
    // ratios blend by powers and not by a plain average: 1 and 0.5 at match 0.5 give the square
    // root of 0.5, about 0.707, not 0.75.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f}, {540, 960, 0.0f, 0.5f},  {540, 960, 1.0f, 0.5f},
        {1080, 960, 0.0f, 1.0f},  {1080, 960, 1.0f, 0.5f}, {1080, 960, 0.5f, std::sqrt(0.5f)},
        {0, 960, 0.5f, 1.0f},  // no screen yet: unscaled
    };
    // Stands alone without a canvas and keeps its default reference, which has to be 1080 x 1920
    // for the first case to give 1.
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.w, c.h), c.factor, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST_F(CanvasLayout, CanvasFillsTheCameraViewAtEverySize) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1080, 1080}, {300, 1000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        Canvas::UpdateAll();
        // The rectangle is in canvas units, so multiplying by the factor must give back the pixel
        // size.
        const float f = canvas->scaleFactor();
        EXPECT_NEAR(canvas->rectTransform()->rect().width * f, w, 0.01f);
        EXPECT_NEAR(canvas->rectTransform()->rect().height * f, h, 0.01f);
        Vector3 corners[4];
        // Corner 0 is the bottom left and corner 2 the top right. Those two are enough to pin the
        // whole rectangle to the edges of the screen.
        canvas->rectTransform()->GetWorldCorners(corners);
        Vector3 bl = camera->WorldToScreenPoint(corners[0]), tr = camera->WorldToScreenPoint(corners[2]);
        EXPECT_NEAR(bl.x, 0, 0.01f);
        EXPECT_NEAR(bl.y, 0, 0.01f);
        EXPECT_NEAR(tr.x, w, 0.01f);
        EXPECT_NEAR(tr.y, h, 0.01f);
    }
}

// An element that draws from its transform alone (an interface skeleton) and that nothing asks
// for its rectangle still moves with its anchors when the canvas changes shape: a button in
// the top-right corner of a portrait window stays in the corner of a square one.
TEST_F(CanvasLayout, ElementsFollowTheirAnchorsWhenTheCanvasChangesShapeWithoutBeingAsked) {
    Resize(540, 960);
    canvas->GetComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    Canvas::UpdateAll();
    RectTransform* corner = Box(nullptr, {170, 170});
    corner->SetAnchors({1, 1}, {1, 1});
    // Measured from the canvas's top-right corner, where both anchors sit, to the box's pivot.
    corner->SetAnchoredPosition({-120, -560});
    GameObject* inner = CreateUIObject("inner", corner);  // a child of it, at its pivot
    // At 960 x 960 matched by height the factor is 0.5 and the canvas is 1920 units square, so the
    // point is (960 - 120, 960 - 560) = (840, 400). At 720 x 1600 matched by width the canvas is
    // 1080 x 2400 and the point moves to (420, 640).
    for (auto [w, h, match] : std::vector<std::tuple<int, int, float>>{{960, 960, 1}, {720, 1600, 0}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = match;
        Canvas::UpdateAll();  // what the frame renderer runs before it draws
        // Read the matrices first: asking for a rectangle would settle it by itself.
        const Vector3 drawnAt = inner->transform()->position();
        const Rect canvasRect = canvas->rectTransform()->rect();
        const Vector3 expected =
            canvas->transform()->TransformPoint({canvasRect.xMax() - 120, canvasRect.yMax() - 560, 0});
        EXPECT_NEAR(drawnAt.x, expected.x, 1e-3f);
        EXPECT_NEAR(drawnAt.y, expected.y, 1e-3f);
    }
}

TEST_F(CanvasLayout, AnchorsPivotAndPositionPlaceTheCorners) {
    OneToOne();  // canvas 200 x 100, origin at its centre
    struct Case {
        const char* label;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 bottomLeft, topRight;  // canvas positions
    };
    // In the corner case the anchor is at (100, 50); the offset puts the top-right pivot at (90,
    // 45), and the size gives (50, 25) for the other corner. With stretched anchors the size is
    // added to the span between them: 200 - 20 = 180 wide, so 90 to each side. The strip starts at
    // -50 + 4 = -46 and is 30 high.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {-20, -10}, {20, 10}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {50, 25}, {90, 45}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45}, {90, 45}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {0, 30}, {-100, -46}, {100, -16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RectTransform* rt = Box(nullptr, {1, 1});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        Vector2 corners[4];
        canvas->GetCanvasCorners(*rt, corners);
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3f);
        EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3f);
        // The position must read back as it was written, whatever the anchors and pivot.
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchored.y, 1e-3f);
        Object::DestroyImmediate(rt->gameObject());
    }
}

TEST_F(CanvasLayout, LayoutGroupsStackChildrenWithSpacingAndControlTheirSize) {
    OneToOne();
    RectTransform* column = Box(nullptr, {100, 100});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5;
    v->paddingTop = 2;
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = true;
    for (float h : {10.0f, 20.0f, 30.0f}) {
        // The box's own 7 x 7 size matches none of the expected numbers, so a group that failed to
        // take control would show.
        RectTransform* kid = Box(column, {7, 7});
        kid->gameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
    }
    Canvas::UpdateAll();
    // Tops of the children below the column's top (50): 2, 2+10+5, 2+10+5+20+5.
    const float tops[3] = {48, 33, 8};
    const float heights[3] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        auto* kid = static_cast<RectTransform*>(column->GetChild(i));
        Vector2 c[4];
        canvas->GetCanvasCorners(*kid, c);
        // Corner 1 is the top left, so its y is the child's top edge.
        EXPECT_NEAR(c[1].y, tops[i], 1e-3f) << i;
        EXPECT_NEAR(kid->rect().height, heights[i], 1e-3f) << i;
        EXPECT_NEAR(kid->rect().width, 100, 1e-3f) << "forced to the column's width";
    }
    // Inactive children leave no gap.
    column->GetChild(0)->gameObject()->SetActive(false);
    // Hiding a child shows only after a new layout pass. The second child then takes the first
    // place, at 50 - 2 = 48.
    Canvas::UpdateAll();
    Vector2 c[4];
    canvas->GetCanvasCorners(*static_cast<RectTransform*>(column->GetChild(1)), c);
    EXPECT_NEAR(c[1].y, 48, 1e-3f);
}

TEST_F(CanvasLayout, TextPreferredAndRenderedWidths) {
    OneToOne();
    RectTransform* rt = Box(nullptr, {120, 100});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetText("a rabbit chef serves the <#397CAE>burger</color> now");
    // The preferred width ignores the box and exceeds its 120 units, while the rendered width is
    // that of the wrapped lines and must stay inside it.
    EXPECT_GT(t->preferredWidth(), 120);
    EXPECT_LE(t->renderedWidth(), 120.01f);
    EXPECT_GE(t->lineCount(), 2);
    // With wrapping off the text stays on one line and may run past the box, so both widths agree.
    t->wrap = false;
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_FLOAT_EQ(t->renderedWidth(), t->preferredWidth());
    t->SetFont("klingon");  // unknown assets fall back to the Latin font
    EXPECT_EQ(t->font(), "latin");
}

// Best fit: a text too long for its box is drawn smaller until it fits, never below its floor;
// one that fits keeps its size, and the box growing gives the size back.
TEST_F(CanvasLayout, BestFitShrinksWhatOverflowsItsBoxAndNothingElse) {
    OneToOne();
    RectTransform* rt = Box(nullptr, {200, 60});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(40);
    t->wrap = false;
    t->bestFit = true;
    t->SetText("Chef");
    // Makes sure that the text really fits at full size; otherwise the next check would prove
    // nothing. The longer text is checked the other way round for the same reason.
    ASSERT_LT(t->preferredWidth(), 200);
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 40);
    t->SetText("Nouvel ingrédient !");
    ASSERT_GT(t->preferredWidth(), 200);
    EXPECT_LE(t->renderedWidth(), 200.01f);
    EXPECT_LT(t->renderedFontSize(), 40);
    // The floor is 20 here, half of the size that was asked for.
    EXPECT_GE(t->renderedFontSize(), 20);
    EXPECT_EQ(t->lineCount(), 1);
    rt->SetSize({2000, 60});
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 40) << "a wider box gives the size back";
    // The floor holds even when the text would need less.
    rt->SetSize({40, 60});
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 20);
    // Wrapping text fits by height: two paragraphs in a box of three lines.
    t->wrap = true;
    // Three lines of size 40 at 1.3 times the size each make 156 units of height. Two paragraphs
    // with an empty line between them need more than that once they wrap at 300.
    rt->SetSize({300, 3 * 40 * 1.3f});
    t->SetText("Our rabbit chefs are cooking their hearts out for you!\n\nPlease give us a few stars.");
    EXPECT_LE(t->renderedHeight(), rt->rect().height + 0.01f);
    EXPECT_LT(t->renderedFontSize(), 40);
    // With best fit off the same text overflows the box, which shows that the shrinking above was
    // needed.
    t->bestFit = false;
    EXPECT_GT(t->renderedHeight(), rt->rect().height);
}

// The player's text size: every text grows where its box has room; one that would leave its
// box gives the growth back (never below its own size), and a best-fit text may still shrink.
TEST_F(CanvasLayout, TheGlobalTextScaleGrowsTextsInsideTheirBoxes) {
    OneToOne();
    RectTransform* rt = Box(nullptr, {600, 80});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetFontSize(40);
    t->wrap = false;
    t->SetText("Chef");
    const float width = t->renderedWidth();
    Text::SetGlobalScale(1.5f);
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 60);
    EXPECT_GT(t->renderedWidth(), width * 1.4f);
    EXPECT_GT(t->preferredWidth(), width * 1.4f);
    // A long word in a narrow box: back inside, but not below 40.
    t->SetText("Nouvel ingrédient");
    rt->SetSize({t->preferredWidth() / 1.5f * 1.2f, 80});
    EXPECT_LE(t->renderedWidth(), rt->rect().width + 0.01f);
    EXPECT_GE(t->renderedFontSize(), 40);
    EXPECT_LT(t->renderedFontSize(), 60);
    rt->SetSize({60, 80});
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 40) << "a plain text never shrinks below its size";
    t->bestFit = true;
    EXPECT_LT(t->renderedFontSize(), 40);
    Text::SetGlobalScale(1.0f);
    t->bestFit = false;
    EXPECT_FLOAT_EQ(t->renderedFontSize(), 40);
}

// A 30 x 30 picture: a red frame 10 wide around a green centre.
Sprite FramedSprite() {
    // Four bytes a pixel, red, green, blue and alpha, row after row. The picture is the same
    // upside down, so the direction of the rows does not matter.
    std::vector<std::uint8_t> px(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
            std::uint8_t* p = &px[(y * 30 + x) * 4];
            p[0] = frame ? 255 : 0;
            p[1] = frame ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    Sprite s = Sprite::FromTexture(TextureStore::Instance().Create(30, 30, px.data()));
    // The borders equal the width of the red frame, so slicing cuts exactly where the colour
    // changes.
    return s.WithBorder(10, 10, 10, 10);
}

TEST_F(CanvasLayout, ImageDrawModes) {
    OneToOne();  // 200 x 100 pixels, one unit each
    RectTransform* rt = Box(nullptr, {200, 100});
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = FramedSprite();
    // Red is in the top byte of a pixel, green in the next and alpha in the lowest. The wide
    // limits leave room for blended colours.
    auto red = [](std::uint32_t p) { return (p >> 24) > 200 && ((p >> 16) & 0xff) < 50; };
    auto green = [](std::uint32_t p) { return (p >> 24) < 50 && ((p >> 16) & 0xff) > 200; };

    img->type = Image::Type::Sliced;  // the frame keeps its width when stretched
    SoftwareRenderer s1 = Draw();
    EXPECT_TRUE(red(s1.PixelAt(4, 50)));
    EXPECT_TRUE(red(s1.PixelAt(195, 50)));
    EXPECT_TRUE(red(s1.PixelAt(100, 4)));
    // The frame keeps its 10 pixels, so the green centre runs from 10 to 190 across.
    EXPECT_TRUE(green(s1.PixelAt(30, 50))) << "stretched: the centre fills past 20 px";
    EXPECT_TRUE(green(s1.PixelAt(170, 50)));

    img->type = Image::Type::Simple;  // the whole picture stretched: frame 1/3 of the width
    SoftwareRenderer s2 = Draw();
    // Stretched from 30 to 200 pixels, the frame is about 67 wide on each side, so 30 is now red
    // where slicing gave green.
    EXPECT_TRUE(red(s2.PixelAt(30, 50)));
    EXPECT_TRUE(green(s2.PixelAt(100, 50)));

    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of 200 pixels is 50, so column 20 is drawn and column 100 keeps the black
    // background.
    img->fillAmount = 0.25f;
    SoftwareRenderer s3 = Draw();
    EXPECT_TRUE(red(s3.PixelAt(20, 50)));
    EXPECT_EQ(s3.PixelAt(100, 50), 0x000000FFu) << "past the fill nothing is drawn";
    // The same quarter now covers columns 150 to 200, so the left side is empty.
    img->fillOrigin = 1;  // from the right
    SoftwareRenderer s4 = Draw();
    EXPECT_EQ(s4.PixelAt(20, 50), 0x000000FFu);
    EXPECT_TRUE(red(s4.PixelAt(190, 50)));

    img->type = Image::Type::Tiled;  // 30-unit tiles from the bottom-left
    SoftwareRenderer s5 = Draw();
    // Pixel rows count from the top, so row 85 is 15 above the bottom, the middle of the lowest
    // tile. Columns 15 and 45 are the centres of the first two tiles, and column 30 is the frame
    // where they meet.
    EXPECT_TRUE(green(s5.PixelAt(15, 85)));
    EXPECT_TRUE(green(s5.PixelAt(45, 85)));
    EXPECT_TRUE(red(s5.PixelAt(30, 85)));

    // The box was 200 x 100 and takes the size of the picture, one unit for each of its 30 pixels.
    img->SetNativeSize();
    EXPECT_NEAR(rt->rect().width, 30, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 30, 1e-3f);
}

}  // namespace
}  // namespace sc
