/*
 * Builds small scenes of game objects and checks how FrameRenderer turns them into a frame. Order
 * is checked by building a draw list and mapping its tags back to object names; colours are
 * checked by rendering into a 100 x 100 SoftwareRenderer and reading pixels. Engine, sorting
 * layers, the held scene and the small step are static state, so the fixture resets most of it
 * around each test and a test that changes the step puts it back itself. Tests with trails also
 * run Engine::Frame, since points are gathered and expire as frames pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_store.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace sc {
namespace {

// A 100 x 100 pixel target; orthographicSize 0.5 makes it one world unit across (100 pixels
// per unit), so a unit square covers it all.
class SceneDrawing : public ::testing::Test {
protected:
    // The reset comes first so that the layers and the camera are added to an empty engine. The
    // layers then draw in the order Back, Default, Front. The black background makes a pixel
    // without any drawing read 0x000000FF.
    void SetUp() override {
        Engine::ResetForTests();
        SortingLayer::ResetToDefaults();
        SortingLayer::AddBelowDefault("Back");
        SortingLayer::Add("Front");
        Input::SetScreenSize(100, 100);
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 0.5f;
        camera->backgroundColor = Color::black();
    }
    // Runs even when a test stops at a failed assertion, so a scene still held or a layer added
    // there does not reach the next test. The hold is let go before the engine is reset, while the
    // held scene still exists.
    void TearDown() override {
        FrameRenderer::LetGo();
        Engine::ResetForTests();
        SortingLayer::ResetToDefaults();
        Camera::SetTargetSize(0, 0);
    }

    // A flat-coloured unit square (a sprite from the white texture) covering the view.
    SpriteRenderer* Square(const std::string& name, Color c, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(SolidTexture());
        // The 4 x 4 texture is stretched to 100 x 100 sprite pixels, which makes the one-unit
        // square that fills the view.
        r->sprite.size = {100, 100};
        r->color = c;
        return r;
    }
    // Only the pixel buffer is shared; each call creates another texture from it. All bytes are
    // 255, so the sprite's own colour comes out unchanged.
    static TextureHandle SolidTexture() {
        static std::vector<std::uint8_t> px(4 * 4 * 4, 255);
        return TextureStore::Instance().Create(4, 4, px.data());
    }
    // Names come out from back to front. Each tag is read as the instance ID of a GameObject, and
    // a tag that finds none is skipped, so the result can be shorter than the list of draws.
    std::vector<std::string> DrawnNames() {
        DrawList list;
        FrameRenderer::BuildDrawList(list, 100, 100);
        std::vector<std::string> names;
        for (std::uint64_t tag : list.DrawnTags())
            if (auto* go = dynamic_cast<GameObject*>(Object::FindByInstanceID(static_cast<int>(tag))))
                names.push_back(go->name);
        return names;
    }
    std::uint32_t CenterPixel() { return SoftwareRendererPixelAt(50, 50); }
    // Renders a whole new frame on each call with its own renderer and list, so two calls around a
    // change show the scene before and after it.
    std::uint32_t SoftwareRendererPixelAt(int x, int y) {
        SoftwareRenderer sr(100, 100);
        DrawList list;
        FrameRenderer::Render(sr, list);
        return sr.PixelAt(x, y);
    }

    // Points at a component of the camera object, so it is valid only until the next engine reset;
    // a test that resets must make a camera again and assign it here.
    Camera* camera = nullptr;
};

// The squares are listed in creation order, expected from back to front, so the last name is the
// one on top.
struct OrderCase {
    const char* label;
    // name, layer, order for three overlapping squares created in this order
    struct S {
        const char* name;
        const char* layer;
        int order;
    } squares[3];
    std::vector<std::string> expected;
};

// Layers outrank orders: Back at 99 is drawn first, then Default at 0, then Front at -5. The
// unknown layer "Nowhere" counts as Default, so its order 1 falls between 0 and 2.
TEST_F(SceneDrawing, OverlappingSpritesFollowLayersThenOrdersThenCreation) {
    const OrderCase cases[] = {
        {"orders", {{"a", "Default", 2}, {"b", "Default", 0}, {"c", "Default", 1}}, {"b", "c", "a"}},
        {"layer beats order", {{"a", "Front", -5}, {"b", "Back", 99}, {"c", "Default", 0}}, {"b", "c", "a"}},
        {"ties keep creation order",
         {{"a", "Default", 1}, {"b", "Default", 1}, {"c", "Default", 1}},
         {"a", "b", "c"}},
        {"unknown layer is the default",
         {{"a", "Nowhere", 1}, {"b", "Default", 0}, {"c", "Default", 2}},
         {"b", "a", "c"}},
    };
    for (const OrderCase& oc : cases) {
        SCOPED_TRACE(oc.label);
        std::vector<GameObject*> made;
        for (const auto& s : oc.squares) {
            SpriteRenderer* r = Square(s.name, Color::white());
            r->SetSortingLayerName(s.layer);
            r->sortingOrder = s.order;
            made.push_back(r->gameObject());
        }
        EXPECT_EQ(DrawnNames(), oc.expected);
        // The same frame twice draws the same way.
        EXPECT_EQ(DrawnNames(), oc.expected);
        // Destroyed at once, so that the next case does not find these squares in its list of
        // names.
        for (GameObject* go : made) Object::DestroyImmediate(go);
    }
}

// A popup that stops the day holds the day's scene still: its picture stays as it was while
// the kept roots (the popup canvas) go on moving over it, until it is let go.
TEST_F(SceneDrawing, AHeldSceneIsDrawnAsItWasUnderTheKeptRoots) {
    SpriteRenderer* world = Square("world", Color::red());
    FrameRenderer::HoldStill(world->gameObject()->scene());
    EXPECT_EQ(CenterPixel(), 0xFF0000FFu);
    world->color = Color::green();
    // The move alone would not change the centre, since the square then spans pixels 30 to 130;
    // the new colour is what would show there if the scene were drawn afresh.
    world->transform()->SetLocalPosition({0.3f, 0, 0});
    EXPECT_EQ(CenterPixel(), 0xFF0000FFu) << "the held picture moved";
    // The held picture adds no tags, so an empty list of names shows that no object of the scene
    // was visited.
    EXPECT_TRUE(DrawnNames().empty()) << "the held scene was walked again";

    SpriteRenderer* popup = Square("popup", Color::blue());
    // An order below the world's 0 would put the popup underneath in ordinary sorting. It still
    // has to show, because kept roots go over the held picture whatever their order.
    popup->sortingOrder = -10;
    // Makes the popup a kept root, outside the scene that is held; otherwise its colour change
    // below would not be expected to show.
    GameObject::DontDestroyOnLoad(popup->gameObject());
    EXPECT_EQ(CenterPixel(), 0x0000FFFFu) << "a kept root draws over the held picture";
    popup->color = Color::white();
    EXPECT_EQ(CenterPixel(), 0xFFFFFFFFu) << "a kept root goes on changing";

    FrameRenderer::LetGo();
    EXPECT_FALSE(FrameRenderer::IsHoldingStill());
    // The popup covers the whole view, so it is hidden to reveal the world again.
    popup->visible = false;
    // Moved by 0.3 units, or 30 pixels, the square starts at pixel 30: 80 is inside it and 20
    // shows the background.
    EXPECT_EQ(SoftwareRendererPixelAt(80, 50), 0x00FF00FFu) << "let go, the world shows as it is now";
    EXPECT_EQ(SoftwareRendererPixelAt(20, 50), 0x000000FFu) << "let go, the world is where it moved";
    // Letting go with nothing held must be harmless, as TearDown calls it after every test whether
    // or not one was held.
    FrameRenderer::LetGo();
}

// With small steps on (the window loop), a picture drifting by less than the step stays where
// it was last drawn, so such frames come out unchanged; once it has gone further, or anything
// else about it changed, it is drawn where it is. Off, every position is drawn as it is.
TEST_F(SceneDrawing, SlowDriftIsDrawnInSmallSteps) {
    SpriteRenderer* drifting = Square("drifting", Color::white());
    // Returns the left edge in pixels: 0 for an unmoved square. An empty list leaves the huge
    // starting value, so a missing draw fails the comparison instead of passing as 0.
    auto drawnLeft = [&] {
        DrawList list;
        FrameRenderer::BuildDrawList(list, 100, 100);
        float left = 1e9f;
        for (const DrawVertex& v : list.Vertices()) left = std::min(left, v.x);
        return left;
    };
    // The rounding colour is off by 0.0001 in blue, far less than one step of an 8-bit channel
    // (about 0.004), so it must not count as a change.
    const Color white = Color::white(), rounding{1, 1, 0.9999f, 1}, red = Color::red();
    // The rows are successive frames of one sprite, and each depends on where the row before was
    // drawn, so they cannot be reordered freely. At 0.3 the drift from 0 exceeds the 0.25 step and
    // is drawn; 0.4 is then only 0.1 further and stays at 0.3. At 0.45 the drift is still within
    // the step, but the new colour forces a redraw at the true place.
    const struct {
        const char* label;
        float step;
        float moved;  // pixels to the right
        Color colour;
        float drawn;
    } frames[] = {
        {"first frame", 0.25f, 0, white, 0},
        {"a tenth of a pixel", 0.25f, 0.1f, white, 0},
        {"a fifth", 0.25f, 0.2f, white, 0},
        {"past the step", 0.25f, 0.3f, white, 0.3f},
        {"a tenth on from there", 0.25f, 0.4f, white, 0.3f},
        {"a colour off by rounding", 0.25f, 0.4f, rounding, 0.3f},
        {"recoloured", 0.25f, 0.45f, red, 0.45f},
        {"steps off", 0, 0.5f, red, 0.5f},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.label);
        FrameRenderer::SetSmallStep(f.step);
        // The table gives pixels, and 100 of them make one world unit.
        drifting->transform()->SetLocalPosition({f.moved / 100.0f, 0, 0});
        drifting->color = f.colour;
        EXPECT_NEAR(drawnLeft(), f.drawn, 1e-3f);
    }
    // TearDown does not touch the step, so it is switched off here for the tests that follow,
    // whatever the last row of the table used.
    FrameRenderer::SetSmallStep(0);
}

// A page of the held picture given back (a picture of the world replaced while held) must not
// leave the picture drawing from a page that is gone or holds another image: it is taken again.
TEST_F(SceneDrawing, AHeldPictureWhosePageIsGivenBackIsTakenAgain) {
    // The last argument asks for a page of its own, so that releasing the picture gives back a
    // whole page and not just a place in a shared atlas.
    auto own = [](std::uint8_t r, std::uint8_t g) {
        std::vector<std::uint8_t> px;
        for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, g, 0, 255});
        return TextureStore::Instance().Create(4, 4, px.data(), true);
    };
    const TextureHandle first = own(255, 0);
    SpriteRenderer* world = Square("world", Color::white());
    world->sprite = Sprite::FromTexture(first);
    world->sprite.size = {100, 100};
    FrameRenderer::HoldStill(world->gameObject()->scene());
    EXPECT_EQ(CenterPixel(), 0xFF0000FFu);
    // The green picture is created while the red one still exists, so the two cannot share a page.
    // The centre staying red below therefore shows the hold at work.
    world->sprite = Sprite::FromTexture(own(0, 255));
    world->sprite.size = {100, 100};
    EXPECT_EQ(CenterPixel(), 0xFF0000FFu) << "held";
    // Giving back the page the held picture uses forces it to be taken again, and the scene now
    // holds the green sprite.
    TextureStore::Instance().Release(first);
    EXPECT_EQ(CenterPixel(), 0x00FF00FFu) << "the held picture drew from a page given back";
}

// The order tests compare names only; this one confirms that later in the list really means on top
// in the pixels.
TEST_F(SceneDrawing, TopmostSpriteColoursTheOverlap) {
    Square("red", Color::red())->sortingOrder = 3;
    Square("green", Color::green())->sortingOrder = 1;
    EXPECT_EQ(CenterPixel(), 0xFF0000FFu);
    Square("blue", Color::blue())->sortingOrder = 3;  // ties with red, created later: on top
    EXPECT_EQ(CenterPixel(), 0x0000FFFFu);
}

// Without the group, inner-low at -100 would be drawn first and inner-high at 100 last. With it,
// both are placed at 5, between 4 and 6, and their own orders only count between themselves.
TEST_F(SceneDrawing, SortingGroupDrawsItsChildrenAsOneUnit) {
    Square("below", Color::white())->sortingOrder = 4;
    GameObject* group = GameObject::Create("group");
    group->AddComponent<SortingGroup>()->sortingOrder = 5;
    Square("inner-high", Color::white(), group->transform())->sortingOrder = 100;
    Square("inner-low", Color::white(), group->transform())->sortingOrder = -100;
    Square("above", Color::white())->sortingOrder = 6;
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"below", "inner-low", "inner-high", "above"}));

    // A group on a lower layer takes its children down with it.
    group->GetComponent<SortingGroup>()->SetSortingLayerName("Back");
    // Back lies below Default, so the group's order 5 no longer matters against the order 4
    // outside it, while the order inside the group is unchanged.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"inner-low", "inner-high", "below", "above"}));
}

TEST_F(SceneDrawing, HiddenDisabledAndInactiveRenderersAreNotDrawn) {
    Square("shown", Color::white());
    Square("hidden", Color::white())->visible = false;
    Square("disabled", Color::white())->SetEnabled(false);
    GameObject* parent = GameObject::Create("off");
    // The child is enabled and visible itself; only its inactive parent keeps it from being drawn.
    Square("child-of-inactive", Color::white(), parent->transform());
    parent->SetActive(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(SceneDrawing, MaterialAlphaAndVertexColoursReachThePixels) {
    SpriteRenderer* s = Square("half", Color{1, 1, 1, 0.5f});
    std::uint32_t p = CenterPixel();
    // White at half opacity over black.
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2);

    // The half-clear square has to go first, or its white could mix into the exact green expected
    // below.
    Object::DestroyImmediate(s->gameObject());
    GameObject* go = GameObject::Create("mesh");
    auto* mr = go->AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    // A unit square made of two triangles that share the diagonal from corner 0 to corner 2, with
    // one colour for each vertex. No texture is set, so the centre shows the vertex colour alone.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->colors = {Color::green(), Color::green(), Color::green(), Color::green()};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mr->mesh = mesh;
    EXPECT_EQ(CenterPixel(), 0x00FF00FFu);
    EXPECT_NEAR(mr->bounds().size().x, 1.0f, 1e-5f);
}

TEST_F(SceneDrawing, CanvasGraphicsDrawInHierarchyOrderAtTheCanvasSorting) {
    Square("world-front", Color::white())->sortingOrder = 20;
    Square("world-back", Color::white())->sortingOrder = 0;
    Canvas* canvas = Canvas::Create("canvas", camera);
    // Order 10 puts the whole canvas between the world squares at 0 and 20.
    canvas->sortingOrder = 10;
    GameObject* first = CreateUIObject("ui-first", canvas->transform());
    // If 999 counted, this image would be drawn after ui-second, and perhaps after world-front.
    first->AddComponent<Image>()->sortingOrder = 999;  // ignored inside a canvas
    GameObject* second = CreateUIObject("ui-second", canvas->transform());
    second->AddComponent<Image>();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"world-back", "ui-first", "ui-second", "world-front"}));
    // Sibling order decides.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"world-back", "ui-second", "ui-first", "world-front"}));
}

TEST_F(SceneDrawing, OpacityGroupsAndMasksShapeCanvasDrawing) {
    Canvas* canvas = Canvas::Create("canvas", camera);
    // With the reference resolution equal to the target size, one canvas unit is one pixel, so the
    // sizes below can be read as pixels.
    canvas->GetComponent<CanvasScaler>()->referenceResolution = {100, 100};
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    panel->transformAs<RectTransform>()->SetSize({40, 40});  // the middle 40 x 40 pixels
    panel->AddComponent<RectMask2D>();
    GameObject* big = CreateUIObject("big", panel->transform());
    // The image is as large as the target, so black at (5, 5) can only come from the mask, which
    // lets through pixels 30 to 70.
    big->transformAs<RectTransform>()->SetSize({100, 100});
    big->AddComponent<Image>()->color = Color::red();

    SoftwareRenderer sr(100, 100);
    DrawList list;
    FrameRenderer::Render(sr, list);
    EXPECT_EQ(sr.PixelAt(50, 50), 0xFF0000FFu);
    EXPECT_EQ(sr.PixelAt(5, 5), 0x000000FFu) << "outside the mask nothing is drawn";

    // The panel has no graphic of its own, so what disappears is the image below it: the group's
    // opacity has to reach its children.
    panel->AddComponent<CanvasGroup>()->alpha = 0.0f;
    // The renderer and the list are used again, so this also needs Render to start both afresh;
    // red left from the first frame would fail the check.
    FrameRenderer::Render(sr, list);
    EXPECT_EQ(sr.PixelAt(50, 50), 0x000000FFu) << "a transparent group draws nothing";
}

TEST_F(SceneDrawing, TrailKeepsRecentPointsAndClearsWhenAsked) {
    GameObject* go = GameObject::Create("comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i < 20; ++i) {
        // Each step of 0.05 is longer than the minimum distance of 0.01, so the movement is enough
        // to leave new points.
        go->transform()->SetPosition({i * 0.05f, 0, 0});
        Engine::Frame(1.0f / 60);
    }
    const int alive = trail->positionCount();
    EXPECT_GT(alive, 2);
    EXPECT_LE(alive, 32) << "points older than the trail's time are gone";
    trail->emitting = false;
    // Sixty frames last one second, twice the trail's time, so all earlier points run out. The
    // object keeps moving meanwhile, so a trail that ignored emitting would still have points at
    // the end.
    for (int i = 0; i < 60; ++i) {
        go->transform()->SetPosition({1 + i * 0.05f, 0, 0});
        Engine::Frame(1.0f / 60);
    }
    EXPECT_EQ(trail->positionCount(), 0) << "nothing new while not emitting, the old points expired";
    trail->emitting = true;
    Engine::Frame(1.0f / 60);
    // A long jump while emitting gives the trail something to remove; Clear must then empty it at
    // once, without a further frame.
    go->transform()->SetPosition({9, 0, 0});
    Engine::Frame(1.0f / 60);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    Gradient g;
    // Colour and opacity have separate keys, each a value followed by its time. Halfway from red
    // to blue and from 1 to 0, every checked channel is 0.5.
    g.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 1}});
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-4f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-4f);
}

TEST_F(SceneDrawing, ClosedLineCoversItsOutlineNotItsInside) {
    GameObject* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    line->loop = true;
    // The corners at 0.3 units fall on pixels 20 and 80, and the width of 0.1 covers about 5
    // pixels to either side. The left edge joins the last point to the first, so it exists only
    // because loop is set; the check at (20, 50) depends on that.
    line->positions = {{-0.3f, -0.3f, 0}, {0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}};
    line->startWidth = line->endWidth = 0.1f;
    line->startColor = line->endColor = Color::white();
    SoftwareRenderer sr(100, 100);
    DrawList list;
    FrameRenderer::Render(sr, list);
    EXPECT_EQ(sr.PixelAt(50, 50), 0x000000FFu);
    EXPECT_EQ(sr.PixelAt(20, 50), 0xFFFFFFFFu) << "left edge";
    EXPECT_EQ(sr.PixelAt(50, 20), 0xFFFFFFFFu) << "top edge";
    EXPECT_EQ(sr.PixelAt(80, 80), 0xFFFFFFFFu) << "closing corner";
}

TEST_F(SceneDrawing, ASoftTrailFadesToItsSidesAndAHardOneIsEvenAcross) {
    struct Case {
        float softEdge;
        bool sideFaded;
    };
    for (const Case& c : {Case{0.0f, false}, Case{0.8f, true}}) {
        SCOPED_TRACE(c.softEdge);
        // Removes the trail of the previous case, and the fixture's camera with it, which is why
        // the camera is set up again with the same values.
        Engine::ResetForTests();
        GameObject* cam = GameObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 0.5f;
        camera->backgroundColor = Color::black();
        GameObject* go = GameObject::Create("streak");
        auto* trail = go->AddComponent<TrailRenderer>();
        // Far longer than the 13 frames run below, so no point expires before the picture is
        // taken.
        trail->time = 10;
        // 0.6 units are 60 pixels, so the trail spans pixels 20 to 80 around the centre line at
        // 50.
        trail->startWidth = trail->endWidth = 0.6f;
        trail->minVertexDistance = 0.01f;
        trail->softEdge = c.softEdge;
        // White and fully opaque at both ends, so nothing fades along the length and any fading
        // measured below comes from softEdge.
        trail->colorGradient.SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}});
        for (int i = 0; i <= 12; ++i) {
            // The path runs from 0.6 down to -0.6, beyond the view's 0.5 at both ends, so row 50
            // cuts the trail at its middle, well away from its tips.
            go->transform()->SetPosition({0, 0.6f - i * 0.1f, 0});
            Engine::Frame(1.0f / 60);
        }
        SoftwareRenderer sr(100, 100);
        DrawList list;
        FrameRenderer::Render(sr, list);
        // White over black makes the red byte a direct measure of the trail's opacity.
        auto red = [&](int x) { return static_cast<int>(sr.PixelAt(x, 50) >> 24); };
        EXPECT_GT(red(50), 240) << "the middle line is the trail's full colour";
        EXPECT_EQ(red(10), 0) << "nothing past the trail's width";
        // Pixel 76 is 26 pixels from the centre line, just inside the half-width of 30, so a hard
        // trail must still be full there.
        if (c.sideFaded)
            EXPECT_LT(red(76), red(50) / 3) << "near its side a soft trail is nearly clear";
        else
            EXPECT_GT(red(76), 240) << "a hard trail is even up to its sides";
    }
}

}  // namespace
}  // namespace sc
