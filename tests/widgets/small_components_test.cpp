// The small scene components.
#include <algorithm>
#include <filesystem>

#include "persistence/global_settings.h"
#include "platform/core/paths.h"
#include "platform/core/time.h"
#include "platform/render/line_renderer.h"
#include "platform/services/link_opener.h"
#include "widget_fixture.h"
#include "widgets/align_to_text.h"
#include "widgets/canvas_positioning_extensions.h"
#include "widgets/canvas_scale_compensator.h"
#include "widgets/clickable_link.h"
#include "widgets/entry_slide_animation.h"
#include "widgets/fps_display.h"
#include "widgets/image_rotator.h"
#include "widgets/object_mover.h"
#include "widgets/object_rotator.h"
#include "widgets/pulse_scaler.h"
#include "widgets/screenshot_handler.h"
#include "widgets/scroll_uv.h"
#include "widgets/texture_offsetter.h"
#include "widgets/ui_sunshine_effect.h"
#include "widgets/uv_rest_setter.h"
#include "widgets/width_fitter.h"

namespace sc {
namespace {

// Checks the small components by building objects on the fixture's canvas, setting their fields,
// stepping whole frames and reading back transforms, texture rectangles or text. Time advances by
// 1/60 s for each frame that Wait or Send runs, so the expected values follow from frame counts
// and not from the machine's speed. Fields are set after AddComponent, so a component that has
// already read them on enabling must be switched off and on again. The link launcher and the data
// folder override are put back by the tests that set them.
class SmallComponentsTest : public WidgetTest {};

TEST_F(SmallComponentsTest, SunshinePlaysOnlyWhenEnabledWithTheSettingOn) {
    // The build scope closes when the lambda returns, by which time the child with its
    // ParticleSystem and the effect are both in place.
    auto make = [&] {
        ObjectBuildScope scope;
        GameObject* go = GameObject::Create("Sun");
        GameObject* fx = GameObject::Create("Rays", go->transform());
        fx->AddComponent<ParticleSystem>();
        return go->AddComponent<UISunshineEffect>();
    };
    // Set before make(), because the effect reads the setting at the moment it is enabled and does
    // not watch it afterwards.
    GlobalSettings::IS_UI_SUNSHINE_ENABLED = false;
    UISunshineEffect* off = make();
    Wait(0.2f);
    EXPECT_FALSE(off->effect()->isEmitting());
    GlobalSettings::IS_UI_SUNSHINE_ENABLED = true;
    Wait(0.2f);
    EXPECT_FALSE(off->effect()->isEmitting()) << "not until it is enabled again";
    // Switching off and on gives a new enable, which is when the changed setting takes hold.
    off->SetEnabled(false);
    off->SetEnabled(true);
    EXPECT_TRUE(off->effect()->isEmitting());
    // Disabling stops the rays although the setting is still on.
    off->SetEnabled(false);
    EXPECT_FALSE(off->effect()->isEmitting());
}

TEST_F(SmallComponentsTest, FittingAndAligning) {
    GameObject* a = Box("A", {0, 0}, {100, 50});
    auto* fitter = a->AddComponent<WidthFitter>();
    fitter->Fit();
    EXPECT_EQ(a->transformAs<RectTransform>()->size(), (Vector2{100, 50})) << "no target, no change";
    fitter->target = Box("Target", {0, 0}, {320, 10})->transformAs<RectTransform>();
    fitter->Fit();
    // Only the width comes from the target: 320 replaces 100, while the height stays 50 and does
    // not become 10.
    EXPECT_EQ(a->transformAs<RectTransform>()->size(), (Vector2{320, 50}));

    GameObject* label = Box("Label", {40, 0}, {600, 80});
    auto* text = label->AddComponent<Text>();
    text->SetText("Rate us");
    GameObject* star = Box("Star", {0, 7}, {40, 40});
    auto* align = star->AddComponent<AlignToText>();
    align->text = text;
    align->offset = 10;
    align->Align();
    // The star sits past the right end of the drawn text, not of the 600 wide box. Text drawn 200
    // wide would put it at 40 + 100 + 10 = 150.
    EXPECT_NEAR(star->transform()->localPosition().x, 40 + text->renderedWidth() * 0.5f + 10, 1e-3f);
    EXPECT_FLOAT_EQ(star->transform()->localPosition().y, 7);

    RectTransform* rt = canvas->rectTransform();
    // The viewport runs from 0 to 1 on both axes, so its middle is the canvas origin.
    EXPECT_EQ(CanvasPositioningExtensions::ViewportToCanvasPosition(*rt, {0.5f, 0.5f}), (Vector2{0, 0}));
    // Screen y counts upwards here, unlike the window pixels that input events use: 1080 - 540 =
    // 540 and 0 - 960 = -960, the bottom right corner.
    EXPECT_EQ(CanvasPositioningExtensions::ScreenToCanvasPosition(*rt, {1080, 0}), (Vector2{540, -960}));
}

TEST_F(SmallComponentsTest, PulsesSlidesMoversAndRotators) {
    GameObject* p = Box("Pulse", {0, 0}, {10, 10});
    p->AddComponent<PulseScaler>();
    // The pulse stands at its low end as soon as the component is added, before any frame has run.
    EXPECT_FLOAT_EQ(p->transform()->localScale().y, 0.95f);
    Wait(1.2f);
    // 1.2 s is 72 frames, which brings the scale near its upper end. The tolerance allows for a
    // frame that does not land exactly on the peak.
    EXPECT_NEAR(p->transform()->localScale().y, 1.05f, 0.01f);
    p->GetComponent<PulseScaler>()->SetEnabled(false);
    // Disabling leaves the scale where it was and does not return it to 1, so the value is read
    // after the switch and must stay the same.
    const float held = p->transform()->localScale().y;
    Wait(0.5f);
    EXPECT_FLOAT_EQ(p->transform()->localScale().y, held);

    GameObject* s = Box("Slide", {0, 0}, {10, 10});
    auto* slide = s->AddComponent<EntrySlideAnimation>();
    // Set before the first frame, which is early enough for the slide to start from this offset.
    // It ends at the authored position, here 0.
    slide->deltaPos = {0, -500, 0};
    Wait(kFrame);
    EXPECT_LT(s->transform()->localPosition().y, -400);
    Wait(1.5f);
    EXPECT_FLOAT_EQ(s->transform()->localPosition().y, 0);

    GameObject* m = Box("Mover", {0, 100}, {10, 10});
    auto* mover = m->AddComponent<ObjectMover>();
    mover->deltaY = 20;
    mover->durationY = 1;
    // Adding the mover enabled it with its default fields. The new enable makes it start from the
    // values just set: 100 - 20 = 80 at first, then 100 + 20 = 120 after one second.
    mover->SetEnabled(false);
    mover->SetEnabled(true);
    EXPECT_FLOAT_EQ(m->transform()->localPosition().y, 80);
    Wait(1.0f);
    EXPECT_NEAR(m->transform()->localPosition().y, 120, 0.5f);

    GameObject* r = Box("Coin", {0, 0}, {10, 10});
    auto* rot = r->AddComponent<ImageRotator>();
    rot->StartAnimation();
    rot->StartAnimation();  // ignored while running
    EXPECT_TRUE(rot->isRunning);
    Wait(1.0f);
    EXPECT_FALSE(rot->isRunning);
    // One full turn ends at -360 and is not folded back to 0. A second start that was accepted
    // could have upset this end state.
    EXPECT_NEAR(r->transform()->localRotation(), -360, 1e-3f);
    EXPECT_FLOAT_EQ(r->transform()->localScale().x, 1);
}

TEST_F(SmallComponentsTest, FrameRateShowsTheMeanOrAMedianThatMovesSlowly) {
    GameObject* go = Box("FPS", {0, 0}, {300, 100});
    go->AddComponent<Text>();
    auto* fps = go->AddComponent<FPSDisplay>();
    // 33 frames of 1/60 s give a mean of 60, and 1000 / 60 = 16.67 ms is shown as 16.7.
    Wait(0.55f);
    EXPECT_NEAR(fps->CurrentFPS(), 60, 0.01f);
    EXPECT_EQ(go->GetComponent<Text>()->text(), "60.00 fps\n16.7 ms");
    // Each interval the median moves by at most average x learn rate.
    fps->showMedian = true;
    float before = fps->FPSMedian();
    Wait(0.5f);
    // The bound is for a single update, so this wait must not span two. With an average of 60 and
    // a learn rate of 0.05, for example, the median could rise by at most 3.
    EXPECT_LE(fps->FPSMedian() - before, fps->FPSAverage() * fps->medianLearnrate + 1e-3f);
    EXPECT_GT(fps->FPSMedian(), before);
    fps->ResetMedianAndAverage();
    EXPECT_EQ(fps->FPSMedian(), 0);
    EXPECT_EQ(FPSDisplay::Format(30), "30.00 fps\n33.3 ms");
}

TEST_F(SmallComponentsTest, LinksOpenOnlyWebAddresses) {
    std::vector<std::string> opened;
    // Records the address instead of opening it, and has to be in place before the first click.
    // Returning true reports a successful launch.
    LinkOpener::SetLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The accepted rows show that http and https pass and that the case of the scheme does not
    // matter. The refused ones cover other schemes, an empty host, a space or line break within
    // the address, text before the scheme, and an empty address.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://example.org/privacy", true},
                 {"HTTP://example.org", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://", false},
                 {"https:///path", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\n--x", false},
                 {"-https://example.org", false},
                 {"", false}};
    for (const Case& c : cases) EXPECT_EQ(LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
    GameObject* go = Box("Link", {0, 0}, {100, 40});
    auto* link = go->AddComponent<ClickableLink>();
    link->url = "https://example.org/privacy";
    link->OnClick();
    link->url = "file:///etc/passwd";
    link->OnClick();
    // The second click added nothing, so OnClick applies the same rule as IsAllowed before it
    // reaches the launcher.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    // The launcher refers to the local list, so it must be gone before this function returns.
    LinkOpener::SetLauncher(nullptr);
}

TEST_F(SmallComponentsTest, ScreenshotsGoToTheirFolderAndTheCaptureList) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "stackchef_widgets_shots";
    // Pictures left by an earlier run would be included in the count below.
    std::filesystem::remove_all(dir);
    // Comes before the handler exists and before any key is sent, so the files go to the temporary
    // folder and not to the player's data.
    Paths::SetDataDirOverride(dir);
    GameObject* go = GameObject::Create("Shots");
    auto* shots = go->AddComponent<ScreenshotHandler>();
    EXPECT_EQ(ScreenshotHandler::Instance(), shots);
    // The enum needs its namespace here, because the fixture has a method called Key that hides
    // it.
    Send(InputEvent::KeyDown(sc::Key::Z));
    Send(InputEvent::KeyUp(sc::Key::Z));
    ASSERT_EQ(shots->textures.size(), 1u);
    EXPECT_EQ(shots->textures[0].width, 256);
    // Three bytes per pixel with no alpha: 256 x 256 x 3 = 196608.
    EXPECT_EQ(shots->textures[0].rgb.size(), 256u * 256u * 3u);
    EXPECT_EQ(camera->pixelWidth(), 1080) << "the cameras are back at the window's size";
    Send(InputEvent::KeyDown(sc::Key::F12));
    int pngs = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "screenshots"))
        pngs += e.path().extension() == ".png";
    // The folder is counted after both keys, so one file in total means they did not each write
    // one.
    EXPECT_EQ(pngs, 1);
    Paths::SetDataDirOverride({});
    std::filesystem::remove_all(dir);
}

// The tiled textures: a drifting one follows game time at one texel per unit (times its scale),
// a resting one keeps one texel per unit from its width, and a line's texture drifts and tiles.
TEST_F(SmallComponentsTest, TiledTexturesDriftWithGameTimeAtOneTexelPerUnit) {
    Sprite texture;
    // Width and height differ so that dividing by the wrong one shows: 400 / 50 is 8, but 400 / 64
    // is 6.25.
    texture.size = {64, 50};
    GameObject* drift = Box("Drift", {0, 0}, {400, 200});
    auto* driftImage = drift->AddComponent<RawImage>();
    driftImage->texture = texture;
    auto* scroll = drift->AddComponent<ScrollUV>();
    scroll->scrollX = 0.5f;
    scroll->scrollY = -0.25f;
    scroll->scale = 2;

    GameObject* rest = Box("Rest", {0, 0}, {300, 150});
    auto* restImage = rest->AddComponent<RawImage>();
    restImage->texture = texture;
    restImage->uvRect = {0.25f, 0.5f, 1, 1};
    // Inactive before the setter is added, so its first enable comes only with SetActive(true)
    // further down.
    rest->SetActive(false);
    rest->AddComponent<UVRestSetter>();

    GameObject* lineGo = GameObject::Create("Line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    auto* offsetter = lineGo->AddComponent<TextureOffsetter>();
    offsetter->speed = {0.5f, 2, 0};
    offsetter->scale = {3, 1, 1};

    Wait(1.5f);
    const float t = Time::time();
    // If the clock stood still, the offsets would be compared with 0 and the drift checks would
    // prove nothing.
    ASSERT_GT(t, 1.0f);
    // The texture's height is the tile's size: 400 / 50 / 2 across, 200 / 50 / 2 up.
    EXPECT_NEAR(driftImage->uvRect.x, 0.5f * t, 1e-4f);
    EXPECT_NEAR(driftImage->uvRect.y, -0.25f * t, 1e-4f);
    EXPECT_FLOAT_EQ(driftImage->uvRect.width, 4);
    EXPECT_FLOAT_EQ(driftImage->uvRect.height, 2);
    // The offset is speed times game time and is not multiplied by the scale, which is 3 on this
    // axis.
    EXPECT_NEAR(line->textureOffset.x, 0.5f * t, 1e-4f);
    EXPECT_NEAR(line->textureOffset.y, 2 * t, 1e-4f);
    EXPECT_EQ(line->textureScale, (Vector2{3, 1}));

    // At rest: the width of the texture serves for both axes, and the offset stays.
    rest->SetActive(true);
    EXPECT_FLOAT_EQ(restImage->uvRect.x, 0.25f);
    EXPECT_FLOAT_EQ(restImage->uvRect.y, 0.5f);
    EXPECT_FLOAT_EQ(restImage->uvRect.width, 300.0f / 64);
    // The height is divided by the texture's width too: 150 / 64 is about 2.34, where its own
    // height of 50 would give 3.
    EXPECT_FLOAT_EQ(restImage->uvRect.height, 150.0f / 64);
    // Only when enabled: a resize shows at the next enable.
    rest->transformAs<RectTransform>()->SetSize({640, 64});
    Wait(0.1f);
    EXPECT_FLOAT_EQ(restImage->uvRect.width, 300.0f / 64);
    rest->SetActive(false);
    rest->SetActive(true);
    // 640 / 64 = 10 across and 64 / 64 = 1 up, both from the new size.
    EXPECT_FLOAT_EQ(restImage->uvRect.width, 10);
    EXPECT_FLOAT_EQ(restImage->uvRect.height, 1);

    // Without a picture, a texture size or a line nothing moves and nothing fails.
    GameObject* bare = Box("Bare", {0, 0}, {100, 100});
    // This box has neither a RawImage nor a LineRenderer, so the three components find nothing to
    // work on.
    bare->AddComponent<ScrollUV>();
    bare->AddComponent<UVRestSetter>();
    bare->AddComponent<TextureOffsetter>();
    auto* empty = Box("Empty", {0, 0}, {100, 100})->AddComponent<RawImage>();
    // A texture size of 0 and a scale of 0 would both be divisors, so the rectangle has to keep
    // its 1 and 0 instead of turning infinite.
    empty->texture.size = {0, 0};
    empty->gameObject()->AddComponent<ScrollUV>()->scale = 0;
    empty->gameObject()->AddComponent<UVRestSetter>();
    Wait(0.2f);
    EXPECT_EQ(empty->uvRect.width, 1);
    EXPECT_EQ(empty->uvRect.x, 0);
}

// The compensator keeps an element at its authored size under a scaled canvas, axis by axis;
// an axis the canvas flattens to 0 is left alone, and without a canvas nothing changes.
TEST_F(SmallComponentsTest, CanvasScaleCompensatorDividesByTheCanvasScale) {
    struct Case {
        const char* name;
        Vector3 canvas, own, expected;
        bool withCanvas;
    };
    // The expected scale is the element's own divided by the canvas's. For the per axis row that
    // is 3 / 2 = 1.5, 1 / 0.25 = 4 and 2 / 1 = 2.
    const Case cases[] = {
        {"shrunk canvas", {0.5f, 0.5f, 1}, {1, 1, 1}, {2, 2, 1}, true},
        {"per axis", {2, 0.25f, 1}, {3, 1, 2}, {1.5f, 4, 2}, true},
        {"flat axis", {0, 2, 1}, {1, 1, 1}, {1, 0.5f, 1}, true},
        {"no canvas", {2, 2, 2}, {1.5f, 1, 1}, {1.5f, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvasGo = Box("Scaled", {0, 0}, {100, 100});
        canvasGo->transform()->SetLocalScale(c.canvas);
        GameObject* element = Box("Element", {0, 0}, {10, 10});
        element->transform()->SetLocalScale(c.own);
        auto* k = element->AddComponent<CanvasScaleCompensator>();
        // The element is not a child of the scaled object, so this pointer is its only link to
        // that scale. The last row leaves it unset although the object exists.
        if (c.withCanvas) k->canvas = canvasGo->transform();
        Wait(kFrame);
        EXPECT_EQ(element->transform()->localScale(), c.expected);
    }
}

// The rotator swings between its authored angle and the opposite one.
TEST_F(SmallComponentsTest, ObjectRotatorSwingsBetweenItsAngleAndTheOpposite) {
    GameObject* go = Box("Swing", {0, 0}, {10, 10});
    // Set before the rotator is added, since this is the angle it takes as one end of its swing.
    go->transform()->SetLocalRotation(12);
    go->AddComponent<ObjectRotator>()->duration = 0.5f;
    // Both start far outside the swing, so the first frame replaces them with a real angle.
    float low = 1e9f, high = -1e9f;
    // 90 frames are 1.5 s, three times the duration, which leaves time to reach both ends.
    for (int i = 0; i < 90; ++i) {
        Wait(kFrame);
        low = std::min(low, go->transform()->localRotation());
        high = std::max(high, go->transform()->localRotation());
    }
    // The limits work both ways: the swing must come within half a degree of each end and must not
    // overshoot it by more.
    EXPECT_NEAR(low, -12, 0.5f);
    EXPECT_NEAR(high, 12, 0.5f);
}

}  // namespace
}  // namespace sc
