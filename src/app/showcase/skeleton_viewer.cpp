/*
 * Loads a skeleton and shows it three ways: a sheet image with a row per animation, an interactive
 * window, and a demo scene. A loaded preview owns the skeleton and its animation state, and both
 * the sheet writer and the window pose it first and then submit it to a draw list. The window
 * turns key presses into changes of animation or skin and moves time on once per frame. Anything
 * that changes tracks or skin has to pose the skeleton again before it is measured or drawn,
 * because bounds and drawing read the last computed transforms. The demo scene uses scene
 * components instead of the preview.
 */
#include "app/showcase/skeleton_viewer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/core/log.h"
#include "platform/files/file_service.h"
#include "platform/render/render_backend.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/resources/resources.h"
#include "platform/skeleton/skeleton_json.h"
#include "platform/skeleton/skeleton_submit.h"
#include "platform/text/text_layout.h"

namespace sc {

// --- SkeletonPreview --------------------------------------------------------------------------

std::unique_ptr<SkeletonPreview> SkeletonPreview::Load(const std::string& fileOrName, std::string* error) {
    std::string path = fileOrName;
    std::error_code ec;
    // The error_code form reports trouble as false instead of throwing, so a path that cannot be
    // examined goes on to the checks below.
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Something that is there but is no file is named for what it is, and never opened.
        if (const std::string kind = FileService::NotRegularKind(path); !kind.empty()) {
            if (error) *error = "is " + kind + ", not a skeleton file";
            return nullptr;
        }
        auto located = Resources::Locate("skeletons/" + fileOrName);
        if (!located) {
            if (error) *error = "no such file (nor a skeleton of that name in the content folder)";
            return nullptr;
        }
        path = located->string();
    }
    std::shared_ptr<SkeletonData> data;
    {
        // The caller prints the problem itself, as its one line.
        LogCapture quiet;
        data = LoadSkeletonFile(path, error);
    }
    if (!data) return nullptr;
    auto p = std::unique_ptr<SkeletonPreview>(new SkeletonPreview());
    p->_data = data;
    p->_skeleton = std::make_unique<Skeleton>(data);
    p->_state = std::make_unique<AnimationState>(data);
    p->_separators = FindSeparatorSlots(*data, data->separatorSlots);
    // World transforms must exist before bounds can be measured. No animation has been applied
    // yet, so this is the extent of the setup pose, which Draw later uses as its smallest frame.
    p->_skeleton->UpdateWorldTransform();
    p->_setupBounds = p->_skeleton->GetBounds();
    return p;
}

// Applies the tracks at their present time without moving it, then recomputes world transforms.
// This is how a change of skin or animation becomes visible while time stands still.
void SkeletonPreview::Pose() {
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
}

// Moves time in steps of at most 1/60 s, posing after each, so a long jump passes through the
// moments between. For 0.04 s it takes two full steps and one of about 0.0067 s. The small
// threshold ends the loop despite float remainders. With zero or negative time nothing runs, not
// even Pose.
void SkeletonPreview::Advance(float seconds) {
    constexpr float kStep = 1.0f / 60.0f;
    while (seconds > 1e-6f) {
        float dt = std::min(seconds, kStep);
        _state->Update(dt);
        Pose();
        seconds -= dt;
    }
}

// Fits the skeleton into the whole target. The frame is the union of the current and the setup
// bounds, so a crouched or folded pose is not zoomed in beyond the setup size.
void SkeletonPreview::Draw(DrawList& list, int width, int height) {
    SkeletonBounds b = _skeleton->GetBounds();
    if (!_setupBounds.empty) {
        if (b.empty) {
            b = _setupBounds;
        } else {
            b.minX = std::min(b.minX, _setupBounds.minX), b.maxX = std::max(b.maxX, _setupBounds.maxX);
            b.minY = std::min(b.minY, _setupBounds.minY), b.maxY = std::max(b.maxY, _setupBounds.maxY);
        }
    }
    // With nothing to measure at all, a box of 2 by 2 units stands in, so the scale below still
    // has a meaning.
    if (b.empty) b = {-1, -1, 1, 1, false};
    // The lower limit keeps a flat or single-point skeleton from dividing by zero.
    float w = std::max(b.Width(), 0.01f), h = std::max(b.Height(), 0.01f);
    // The tighter axis decides and 15% of it stays free. Bounds of 2 by 4 in an 800 by 600 target
    // give min(400, 150) * 0.85 = 127.5, so the figure is 510 pixels high.
    float scale = std::min(width / w, height / h) * 0.85f;
    float cx = (b.minX + b.maxX) * 0.5f, cy = (b.minY + b.maxY) * 0.5f;
    // Skeleton y points up; pixels go down.
    BuildSkeletonDrawList(*_skeleton, _separators, _draw);
    SkeletonSubmit how;
    // The offsets send the centre of the bounds to the centre of the target. Since y is negated,
    // cy is added back where cx is subtracted.
    how.toPixels = {scale, 0, 0, -scale, width * 0.5f - cx * scale, height * 0.5f + cy * scale};
    how.keyOfLayer = [](int layer) { return SortKey::Of(0, layer); };
    SubmitSkeletonDraw(_draw, how, list, _scratch);
}

// Like Draw, but into the cell whose top-left pixel is (x, y), and with a frame chosen by the
// caller. Cells given the same frame and size share one scale and origin, so movement between them
// stays visible.
void SkeletonPreview::DrawFramed(DrawList& list, const SkeletonBounds& frame, float x, float y, float w,
                                 float h) {
    SkeletonBounds b = frame.empty ? SkeletonBounds{-1, -1, 1, 1, false} : frame;
    float bw = std::max(b.Width(), 0.01f), bh = std::max(b.Height(), 0.01f);
    float scale = std::min(w / bw, h / bh) * 0.9f;
    float cx = (b.minX + b.maxX) * 0.5f, cy = (b.minY + b.maxY) * 0.5f;
    BuildSkeletonDrawList(*_skeleton, _separators, _draw);
    SkeletonSubmit how;
    how.toPixels = {scale, 0, 0, -scale, x + w * 0.5f - cx * scale, y + h * 0.5f + cy * scale};
    how.keyOfLayer = [](int layer) { return SortKey::Of(0, layer); };
    SubmitSkeletonDraw(_draw, how, list, _scratch);
}

// --- The sheet --------------------------------------------------------------------------------

namespace {

// Widens `into` to cover `b`. Empty bounds are skipped, and the first real ones are copied whole,
// so the numbers inside an empty box never enter the minimum and maximum.
void Grow(SkeletonBounds& into, const SkeletonBounds& b) {
    if (b.empty) return;
    if (into.empty) {
        into = b;
        return;
    }
    into.minX = std::min(into.minX, b.minX), into.maxX = std::max(into.maxX, b.maxX);
    into.minY = std::min(into.minY, b.minY), into.maxY = std::max(into.maxY, b.maxY);
}

// Plays one animation from the setup pose up to `t`, over the base animations.
void PoseAt(SkeletonPreview& p, const SkeletonSheetOptions& o, const std::string& animation, float t) {
    // Everything is reset first because an animation changes only what it has keys for; leftovers
    // of the previous cell would otherwise show in this one.
    p.state().ClearTracks();
    p.skeleton().SetBonesToSetupPose();
    p.skeleton().SetSlotsToSetupPose();
    for (const auto& [track, name] : o.base) p.state().SetAnimation(track, name, true);
    // The last track is applied after the lower ones, so this animation wins over the base. It
    // does not loop, so a time equal to its duration shows the end pose and not the start again.
    p.state().SetAnimation(AnimationState::MAX_TRACKS - 1, animation, false);
    // Needed for the first column, where t is 0 and Advance does nothing.
    p.Pose();
    p.Advance(t);
}

// Text in pixels, y down, top-left at (x, y).
void Label(DrawList& list, const std::string& text, float x, float y, float size, float maxWidth,
           const TextTint& tint) {
    TextSettings settings;
    settings.fontSize = size;
    settings.richText = false;
    TextLayout layout = LayoutText(text, settings, 0);
    // The text quads are built with y up, so a pixel y of 8 is passed as -8 and this transform
    // turns it back to 8.
    DrawTransform flip{1, 0, 0, -1, 0, 0};
    list.SetTransform(flip);
    BuildTextQuads(layout, x, -y, maxWidth, layout.height, TextAlign::Left, TextVAlign::Top, tint, 1,
                   [&](const TextureHandle& tex, const DrawVertex(&q)[4]) {
                       list.SubmitQuad(tex, q, SortKey::Of(1, 0));
                   });
    // The flip is meant for this text only and must not reach what is submitted next.
    list.SetTransform({});
}

std::string Seconds(float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", t);
    return buf;
}

}  // namespace

// Picks the first skin not called "default", as that one often holds only the shared parts. Skins
// default, blue, chef give blue; with only default, that is used; with none, the result is empty
// and no skin is set.
std::string DefaultSheetSkin(const SkeletonData& data) {
    for (const auto& s : data.skins)
        if (s->Name() != "default") return s->Name();
    return data.skins.empty() ? std::string() : data.skins.front()->Name();
}

// Works in two passes: the first poses every cell to measure its row, the second poses each again
// and draws it. On failure it returns false and fills `error` if given. The chosen skin and the
// last pose stay on `p` afterwards.
bool WriteSkeletonSheet(SkeletonPreview& p, const SkeletonSheetOptions& o, const std::string& out,
                        std::string* error) {
    std::string skin = o.skin.empty() ? DefaultSheetSkin(p.data()) : o.skin;
    if (!skin.empty()) {
        if (!p.data().FindSkin(skin)) {
            if (error) *error = "no skin '" + skin + "'";
            return false;
        }
        p.skeleton().SetSkin(skin);
    }
    // Base names are checked before any posing, so a mistyped one ends in a message here and does
    // not reach PoseAt.
    for (const auto& [track, name] : o.base) {
        if (!p.data().FindAnimation(name)) {
            if (error) *error = "no animation '" + name + "'";
            return false;
        }
    }
    std::vector<std::string> names;
    TextSettings labelFont;
    labelFont.fontSize = 18;
    labelFont.richText = false;
    float longest = 0;
    for (const auto& a : p.data().animations) {
        names.push_back(a->Name());
        longest = std::max(longest, PreferredWidth(a->Name(), labelFont));
    }
    // The lower limits also keep the column count and the image size above zero for any options.
    const int columns = std::max(1, o.columns), cell = std::max(48, o.cell);
    auto momentOf = [&](const Animation& a, int c) {
        // Spreads the columns evenly with both ends included: 5 columns over 2 s give 0, 0.5, 1,
        // 1.5 and 2 s. A single column shows the start, which also avoids dividing by zero.
        return columns == 1 ? 0.0f : a.Duration() * static_cast<float>(c) / static_cast<float>(columns - 1);
    };
    // One frame per row, so that the moments of an animation compare with each other and a
    // big motion in one row does not shrink every other row.
    std::vector<SkeletonBounds> frames;
    // This pass has to finish a row before any of its cells is drawn, since the shared frame
    // depends on all its moments.
    for (const auto& name : names) {
        const Animation& a = *p.data().FindAnimation(name);
        SkeletonBounds frame;
        for (int c = 0; c < columns; ++c) {
            PoseAt(p, o, name, momentOf(a, c));
            Grow(frame, p.CurrentBounds());
        }
        frames.push_back(frame);
    }
    // The label column grows with the longest animation name, plus 28 pixels of room, but is never
    // under 150.
    const int labelWidth = std::max(150, static_cast<int>(longest) + 28), header = 44, rowLabel = 22;
    // A skeleton without animations still gets one row, filled by the setup pose further down.
    const int rows = std::max<int>(1, static_cast<int>(names.size()));
    const int width = labelWidth + columns * cell, height = header + rows * (cell + rowLabel);
    // Checked before the renderer is created at this size. The product is taken as long long
    // because 60000 by 60000 would already overflow an int.
    if (static_cast<long long>(width) * height > 400'000'000LL) {
        if (error) *error = "too many animations for one sheet";
        return false;
    }
    DrawList list;
    const TextTint ink{0.23f, 0.16f, 0.13f, 1}, faint{0.45f, 0.42f, 0.40f, 1};
    Label(list, p.data().name + "  -  skin " + (skin.empty() ? std::string("(none)") : skin), 10, 8, 24,
          static_cast<float>(width), ink);
    for (int r = 0; r < static_cast<int>(names.size()); ++r) {
        const Animation& a = *p.data().FindAnimation(names[r]);
        // Each row takes a cell plus its strip of times: with cells of 200 pixels the rows are 222
        // apart, so row 2 starts at 44 + 444 = 488.
        float y = static_cast<float>(header + r * (cell + rowLabel));
        Label(list, names[r], 10, y + rowLabel + cell * 0.4f, 18, labelWidth - 14.0f, ink);
        Label(list, Seconds(a.Duration()), 10, y + rowLabel + cell * 0.4f + 24, 15, labelWidth - 14.0f,
              faint);
        for (int c = 0; c < columns; ++c) {
            float t = momentOf(a, c);
            float x = static_cast<float>(labelWidth + c * cell);
            Label(list, Seconds(t), x + 6, y + 2, 15, static_cast<float>(cell), faint);
            // The same moment as in the measuring pass, so the pose fits the frame stored for this
            // row.
            PoseAt(p, o, names[r], t);
            p.DrawFramed(list, frames[r], x, y + rowLabel, static_cast<float>(cell),
                         static_cast<float>(cell));
        }
    }
    if (names.empty()) {
        p.state().ClearTracks();
        p.skeleton().SetToSetupPose();
        p.Pose();
        p.DrawFramed(list, p.CurrentBounds(), labelWidth, header + rowLabel, cell, cell);
    }
    // Must follow the last submission and come before the list is drawn, as in the window loop.
    list.Finish();
    SoftwareRenderer renderer(width, height);
    renderer.BeginFrame({0.93f, 0.94f, 0.96f, 1});
    renderer.Draw(list);
    renderer.EndFrame();
    if (!WritePng(out, width, height, renderer.Pixels())) {
        if (error) *error = "cannot write " + out;
        return false;
    }
    return true;
}

// --- The window -------------------------------------------------------------------------------

SkeletonViewerControls::SkeletonViewerControls(SkeletonPreview& preview) : _preview(preview) {
    for (const auto& a : preview.data().animations) _animations.push_back(a->Name());
    for (const auto& s : preview.data().skins) _skins.push_back(s->Name());
    // Start on the idle cycle when there is one.
    auto idle = std::find(_animations.begin(), _animations.end(), "idle");
    if (idle != _animations.end()) _animation = static_cast<int>(idle - _animations.begin());
    // Runs even when there are no animations, so the skeleton is posed before the first frame.
    Play();
}

// Returns a reference, so the fallback text is static and outlives the call.
const std::string& SkeletonViewerControls::CurrentAnimation() const {
    static const std::string none = "(none)";
    return _animations.empty() ? none : _animations[_animation];
}

const std::string& SkeletonViewerControls::CurrentSkin() const {
    static const std::string none = "(default)";
    return _skins.empty() ? none : _skins[_skin];
}

// The window loop compares this text before and after a key to see whether something changed, so
// any new state that keys can alter belongs in it.
std::string SkeletonViewerControls::Describe() const {
    return "animation " + CurrentAnimation() + ", skin " + CurrentSkin() + (_paused ? " (paused)" : "");
}

// Starts the chosen animation looping on track 0 and poses at once, so the choice is seen even
// while paused.
void SkeletonViewerControls::Play() {
    if (!_animations.empty()) _preview.state().SetAnimation(0, _animations[_animation], true);
    _preview.Pose();
}

// Returns false only for Escape, which asks the caller to close; keys without a meaning here
// return true.
bool SkeletonViewerControls::HandleKey(Key key) {
    int n = static_cast<int>(_animations.size()), s = static_cast<int>(_skins.size());
    switch (key) {
        case Key::Escape:
            return false;
        case Key::Right:
        case Key::Left:
            if (n == 0) break;
            // Going left adds n - 1 instead of subtracting 1, so the index never turns negative:
            // with 3 animations, left from 0 gives (0 + 2) % 3 = 2. The check for n == 0 above
            // guards the remainder.
            _animation = (_animation + (key == Key::Right ? 1 : n - 1)) % n;
            Play();
            break;
        case Key::Up:
        case Key::Down:
            if (s == 0) break;
            _skin = (_skin + (key == Key::Down ? 1 : s - 1)) % s;
            _preview.skeleton().SetSkin(_skins[_skin]);
            // The slots may still hold attachments of the previous skin; resetting them takes
            // those of the new one, and Pose then puts the animation back on top.
            _preview.skeleton().SetSlotsToSetupPose();
            _preview.Pose();
            break;
        case Key::Space:
            _paused = !_paused;
            break;
        case Key::Enter:
            // With the tracks cleared, Play starts from the beginning with no old entry to blend
            // from. The paused flag is left as it was.
            _preview.state().ClearTracks();
            _preview.skeleton().SetToSetupPose();
            Play();
            break;
        default:
            break;
    }
    return true;
}

void SkeletonViewerControls::Tick(float seconds) {
    if (_paused)
        _preview.Pose();
    else
        _preview.Advance(seconds);
}

// Returns 1 if the skeleton or the window cannot be opened, otherwise 0 once closed. A maxFrames
// of 0 or less means no limit.
int RunSkeletonViewer(const std::string& fileOrName, int width, int height, int maxFrames) {
    std::string error;
    auto preview = SkeletonPreview::Load(fileOrName, &error);
    if (!preview) {
        std::fprintf(stderr, "stackchef play: %s: %s\n", fileOrName.c_str(), error.c_str());
        return 1;
    }
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.title = "Stackchef skeleton: " + fileOrName;
    auto window = Window::Open(options, &error);
    if (!window) {
        std::fprintf(stderr, "stackchef play: no window: %s\n", error.c_str());
        return 1;
    }
    // The controls keep a reference to the preview, so the preview has to outlive them.
    SkeletonViewerControls controls(*preview);
    std::printf("Left/Right: animation, Up/Down: skin, Space: pause, Enter: restart, Escape: quit\n%s\n",
                controls.Describe().c_str());
    // Flushed so that the text appears at once even when the output goes to a pipe or a file.
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    DrawList list;
    bool running = true;
    for (int frame = 1; running; ++frame) {
        // Frames count from 1, so a limit of 3 draws frames 1, 2 and 3 and stops at 4.
        if (maxFrames > 0 && frame > maxFrames) break;
        for (const InputEvent& e : window->PollEvents()) {
            if (e.type == InputEventType::Quit) running = false;
            // Repeats are dropped, so holding an arrow key moves one step and does not race
            // through the list.
            if (e.type != InputEventType::KeyDown || e.repeat) continue;
            std::string before = controls.Describe();
            if (!controls.HandleKey(e.key)) running = false;
            // Enter restarts without changing the description, so it is named here to print a line
            // all the same.
            if (controls.Describe() != before || e.key == Key::Enter) {
                std::printf("%s\n", controls.Describe().c_str());
                std::fflush(stdout);
            }
        }
        auto now = Clock::now();
        // After a stall, say 2 s, the animation moves on by only 0.1 s instead of jumping ahead.
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        controls.Tick(dt);
        // The list is reused between frames; without this the previous frame's quads would be
        // drawn again.
        list.Clear();
        // The size is read anew each frame, so the fit follows a target that changes size.
        preview->Draw(list, window->TargetWidth(), window->TargetHeight());
        list.Finish();
        window->BeginFrame({0.93f, 0.94f, 0.96f, 1});
        window->Draw(list);
        window->EndFrame();
        window->Present();
        // A short rest keeps the loop from taking a whole processor core when Present does not
        // wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

}  // namespace sc

// --- The demo scene ---------------------------------------------------------------------------

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/skeleton/bone_follower.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/skeleton/world_skeleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace sc {

namespace {

// Skin and animation are starting values, so they are set before Initialize. Once it returns,
// callers can reach the skeleton and its state to adjust them.
WorldSkeleton* DemoRabbit(const std::string& name, Vector3 at, const std::string& skin,
                          const std::string& anim) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(at);
    auto* w = go->AddComponent<WorldSkeleton>();
    w->startingSkin = skin;
    w->startingAnimation = anim;
    w->Initialize(SkeletonLibrary::Get("test/test"));
    return w;
}

SpriteRenderer* DemoSprite(const std::string& name, const std::string& art, Vector2 pixels,
                           Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::FromArt(art);
    r->sprite.size = pixels;
    return r;
}

}  // namespace

// Builds a scene with three world rabbits and one interface skeleton, all from the same library
// entry, each showing a different feature: hooks, bone following, layer order and group opacity.
void BuildSkeletonDemoScene() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 6;
    cam->backgroundColor = Color{0.86f, 0.93f, 0.88f, 1};

    // Idle, blinking every so often, head turned by a hook on top of the animation.
    WorldSkeleton* idle = DemoRabbit("idle rabbit", {-2.2f, 0.6f, 0}, "chef", "idle");
    idle->state()->AddAnimation(1, "blink", false, 1.2f);
    idle->state()->AddEmptyAnimation(1, 0.1f, 0.3f);
    idle->UpdateLocal.Add([](SkeletonAnimator& a) {
        // Adds to the rotation already there and does not replace it. The swing is 12 degrees to
        // either side and repeats about every 3.14 s, since the sine runs at twice the time.
        if (Bone* head = a.skeleton()->FindBone("head")) head->rotation += 12 * std::sin(Time::time() * 2);
    });

    // Walking to the left (mirrored); a tomato rides on its plate, the right way up.
    WorldSkeleton* walker = DemoRabbit("walking rabbit", {2.4f, 0.6f, 0}, "blue", "walk");
    walker->skeleton()->scaleX = -1;
    walker->state()->SetAnimation(2, "blush", true)->alpha = 0.7f;
    GameObject* onPlate = GameObject::Create("on the plate");
    SpriteRenderer* tomato = DemoSprite("tomato", "skeleton_test/tomato", {60, 42}, onPlate->transform());
    tomato->transform()->SetLocalPosition({0, 0.3f, 0});
    tomato->sortingOrder = 10;
    auto* follower = onPlate->AddComponent<BoneFollower>();
    follower->followSkeletonFlip = false;
    follower->followZPosition = false;
    follower->SetBone(walker, "plate");

    // Waving, with an apron drawn over the body but under the front arm and the plate.
    WorldSkeleton* waver = DemoRabbit("waving rabbit", {0, -4.4f, 0}, "", "wave");
    // The skeleton's three layers take orders 0, 2 and 3, which leaves 1 free for the apron: body,
    // apron, then the other two layers.
    waver->SetLayerOrder(0, 0);
    waver->SetLayerOrder(1, 2);
    waver->SetLayerOrder(2, 3);
    SpriteRenderer* apron = DemoSprite("apron", "skeleton_test/apron", {110, 120}, waver->transform());
    apron->transform()->SetLocalPosition({0, 0.8f, 0});
    apron->sortingOrder = 1;

    // An interface badge in the top-left corner, jumping, at 60% opacity.
    Canvas* canvas = Canvas::Create("Canvas", cam);
    canvas->sortingOrder = 20;
    GameObject* panel = CreateUIObject("badge panel", canvas->transform());
    auto* rt = panel->transformAs<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSize({240, 300});
    rt->SetAnchoredPosition({150, -200});
    // The opacity sits on the panel and reaches the badge as its child, so the badge has to be
    // created under this panel.
    panel->AddComponent<CanvasGroup>()->alpha = 0.6f;
    GameObject* badge = CreateUIObject("badge", panel->transform());
    auto* ui = badge->AddComponent<InterfaceSkeleton>();
    ui->unitsPerSkeletonUnit = 60;
    ui->raycastTarget = false;
    ui->startingAnimation = "jump";
    ui->Initialize(SkeletonLibrary::Get("test/test"));
}

}  // namespace sc
