#include "platform/render/window_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture_store.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace sc {
namespace {

// Calm screens drop to 30 frames a second a second after the last input; battery saving
// holds every screen there; a slower rate the game asked for stays.
TEST(IdlePacingTest, CalmScreensAndBatterySavingRunAtThirtyFrames) {
    const struct {
        const char* label;
        int calmScreens;
        bool battery;
        int framesSinceInput;
        int targetRate;
        int expected;
    } cases[] = {
        {"a day, just touched", 0, false, 0, 60, 60},
        {"a day, left alone", 0, false, 600, 60, 60},
        {"home, just touched", 1, false, 0, 60, 60},
        {"home, not yet calm", 1, false, IdlePacing::kCalmAfterFrames - 1, 60, 60},
        {"home, left alone", 1, false, IdlePacing::kCalmAfterFrames, 60, 30},
        {"battery, a day being played", 0, true, 0, 60, 30},
        {"battery, asked for 20", 0, true, 0, 20, 20},
        {"home left alone, asked for 20", 1, false, 600, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        IdlePacing::AddCalmScreen(c.calmScreens);
        IdlePacing::SetBatterySaving(c.battery);
        Time::SetTargetFrameRate(c.targetRate);
        IdlePacing pacing;
        pacing.Wake();
        for (int i = 0; i < c.framesSinceInput; ++i) pacing.Note(true);
        EXPECT_EQ(pacing.FrameRate(), c.expected);
        IdlePacing::AddCalmScreen(-c.calmScreens);
        IdlePacing::SetBatterySaving(false);
    }
    Time::SetTargetFrameRate(-1);
}

TEST(ApplicationFocusTest, PausedWhileUnfocusedOrMinimised) {
    using T = InputEventType;
    struct Case {
        const char* label;
        std::vector<T> events;
        std::vector<bool> pausedAfterEach;
    };
    const Case cases[] = {
        {"focus lost and back", {T::FocusLost, T::FocusGained}, {true, false}},
        {"minimised and restored", {T::Minimized, T::Restored}, {true, false}},
        {"restored but still unfocused",
         {T::Minimized, T::FocusLost, T::Restored, T::FocusGained},
         {true, true, true, false}},
        {"repeats change nothing",
         {T::FocusLost, T::FocusLost, T::FocusGained, T::FocusGained},
         {true, true, false, false}},
        {"hidden and shown", {T::Hidden, T::Shown}, {true, false}},
        {"shown but still unfocused", {T::FocusLost, T::Hidden, T::Shown, T::FocusGained}, {true, true, true, false}},
        {"other events are ignored", {T::Resized, T::KeyDown, T::Exposed}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationFocus f;
        for (size_t i = 0; i < c.events.size(); ++i) {
            f.Handle(static_cast<int>(c.events[i]));
            EXPECT_EQ(f.paused(), c.pausedAfterEach[i]) << "after event " << i;
        }
    }
}

// A function-local static, reachable both from the watcher inside the scene and from the tests. It
// outlives each test, so SetUp has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// Logs the callbacks in the order they arrive, so one comparison checks their sequence and number;
// a second pause in a row would show as an extra entry.
class AppWatcher : public Behaviour {
protected:
    void OnApplicationPause(bool paused) override { Calls().push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Calls().push_back("quit"); }
};

// A real window with SDL's dummy video driver: events pushed into SDL go through the window,
// the input layer and the event system exactly as a player's would.
class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Input::Reset();
        // Cleared after the engine reset, so nothing logged during that reset remains.
        Calls().clear();
        WindowOptions o;
        o.hidden = true;
        // Frames need not wait for a display's refresh.
        o.vsync = false;
        std::string error;
        window = Window::Open(o, &error);
        // Without a window the test is skipped, not failed. GTEST_SKIP leaves SetUp here, but
        // TearDown still runs, and resetting the empty pointer there does nothing.
        if (!window) GTEST_SKIP() << error;
        // Events left over from opening the window are not part of the test.
        window->PollEvents();
    }
    void TearDown() override {
        Engine::ResetForTests();
        Input::Reset();
        Camera::SetTargetSize(0, 0);
        // Closed last, so the engine and the input layer are reset while the window still exists.
        window.reset();
    }
    // SDL_PushEvent copies the event, so a local one will do. Fields not set here, the window id
    // among them, stay 0.
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are different members of the SDL_Event union, so only the one
        // that fits the type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }
    std::unique_ptr<Window> window;
};

// A picture page given back (a label's old text, a screen's background gone) takes the
// renderer's copy of it along at the next frame; the pages still drawn keep theirs.
TEST_F(WindowLoop, ReleasedPicturesTakeTheRenderersCopiesWithThem) {
    // Each picture is given a page of its own by the last argument, so releasing one gives back a
    // whole page.
    std::vector<std::uint8_t> red(600 * 600 * 4, 255), blue(600 * 600 * 4, 200);
    const TextureHandle a = TextureStore::Instance().Create(600, 600, red.data(), true);
    const TextureHandle b = TextureStore::Instance().Create(600, 600, blue.data(), true);
    auto frame = [&](std::initializer_list<TextureHandle> pictures) {
        DrawList list;
        for (const TextureHandle& t : pictures) {
            const DrawVertex corners[4] = {{0, 0, 0, 0, 1, 1, 1, 1},
                                           {100, 0, 1, 0, 1, 1, 1, 1},
                                           {100, 100, 1, 1, 1, 1, 1, 1},
                                           {0, 100, 0, 1, 1, 1, 1, 1}};
            list.SubmitQuad(t, corners, SortKey{});
        }
        list.Finish();
        window->BeginFrame(ClearColor{});
        window->Draw(list);
        window->Present();
    };
    frame({a, b});
    // The renderer may hold textures besides these two, so later counts are compared with this
    // one.
    const std::size_t both = window->TextureCount();
    TextureStore::Instance().Release(a);
    frame({b});
    EXPECT_EQ(window->TextureCount(), both - 1);
    TextureStore::Instance().Release(b);
    // Nothing is drawn in this frame, yet it still has to drop the copy of b.
    frame({});
    EXPECT_EQ(window->TextureCount(), both - 2);
}

// Frames drawn tile by tile into the kept picture give the pixels of the same frames drawn
// whole into it: pictures moving by a fraction of a pixel, fading, clipped, many small ones
// moving at once, a picture's pixels changed in place, one moving over an opaque backdrop (no
// clear colour under it), the background colour changed; a frame like the last one draws nothing.
// (With the accelerated renderer only the changed tiles are drawn, run under a window system
// with SDL_VIDEODRIVER=x11; SDL's software renderer redraws every changed frame whole.)
TEST_F(WindowLoop, PartialRedrawsGiveThePixelsOfFullOnes) {
    const int w = window->TargetWidth(), h = window->TargetHeight();
    std::vector<std::uint8_t> stripes(128 * 128 * 4);
    for (size_t i = 0; i < stripes.size(); i += 4) {
        const size_t px = i / 4;
        stripes[i] = static_cast<std::uint8_t>((px % 128) * 2);
        stripes[i + 1] = static_cast<std::uint8_t>((px / 128) * 2);
        stripes[i + 2] = 90;
        stripes[i + 3] = static_cast<std::uint8_t>(px % 7 == 0 ? 120 : 255);
    }
    const TextureHandle picture = TextureStore::Instance().Create(128, 128, stripes.data(), true);
    // Opaque all over: what it covers shows neither the clear colour nor the frame before.
    std::vector<std::uint8_t> wall(stripes);
    for (size_t i = 3; i < wall.size(); i += 4) wall[i] = 255;
    const TextureHandle backdrop = TextureStore::Instance().Create(128, 128, wall.data(), true);
    struct Quad {
        float x, y, size, alpha;
        ClipRect clip;
        bool opaque = false;  // the backdrop instead of the picture
    };
    struct Frame {
        const char* label;
        std::vector<Quad> quads;
        ClearColor clear;
        bool repaintPicture;
        bool changes;
        bool fewTiles = false;  // only some tiles change
    };
    const ClearColor sky{0.4f, 0.6f, 0.9f, 1}, dusk{0.5f, 0.3f, 0.4f, 1};
    const ClipRect none{}, left = ClipRect::Of(0, 0, 150.5f, 400);
    // Small pictures all over the target, then each a little further: more changed pieces
    // than are drawn one by one.
    auto scattered = [&](float by) {
        std::vector<Quad> qs{{0, 0, 540, 1, none}};
        for (int i = 0; i < 16; ++i)
            qs.push_back(
                {static_cast<float>((i * 137) % 480) + by, static_cast<float>((i * 211) % 880), 20, 1, none});
        return qs;
    };
    const Frame frames[] = {
        {"first frame", {{0, 0, 540, 1, none}, {100, 300, 90, 1, none}}, sky, false, true},
        {"the same again", {{0, 0, 540, 1, none}, {100, 300, 90, 1, none}}, sky, false, false},
        {"moved by a fraction", {{0, 0, 540, 1, none}, {103.4f, 300.5f, 90, 1, none}}, sky, false, true, true},
        {"fading, across tiles", {{0, 0, 540, 1, none}, {103.4f, 300.5f, 90, 0.4f, none}, {250, 700, 200, 0.7f, none}},
         sky, false, true, true},
        {"clipped", {{0, 0, 540, 1, none}, {120, 350, 90, 1, left}}, sky, false, true, true},
        {"picture repainted in place", {{0, 0, 540, 1, none}, {120, 350, 90, 1, left}}, sky, true, true},
        {"scattered pictures", scattered(0), sky, false, true},
        {"each moved a little", scattered(2.5f), sky, false, true, true},
        {"over an opaque backdrop", {{0, 0, 540, 1, none, true}, {103.4f, 300.5f, 90, 1, none}}, sky, false, true},
        {"moved over the backdrop", {{0, 0, 540, 1, none, true}, {180, 420, 90, 0.6f, none}}, sky, false, true, true},
        {"background colour", {{20, 40, 60, 1, none}}, dusk, false, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.label);
        if (f.repaintPicture) {
            for (size_t i = 0; i < stripes.size(); i += 4) stripes[i] = static_cast<std::uint8_t>(255 - stripes[i]);
            ASSERT_TRUE(TextureStore::Instance().Update(picture, stripes.data()));
        }
        DrawList list;
        for (const Quad& q : f.quads) {
            const DrawVertex corners[4] = {{q.x, q.y, 0, 0, 1, 1, 1, q.alpha},
                                           {q.x + q.size, q.y, 1, 0, 1, 1, 1, q.alpha},
                                           {q.x + q.size, q.y + q.size * 1.7f, 1, 1, 1, 1, 1, q.alpha},
                                           {q.x, q.y + q.size * 1.7f, 0, 1, 1, 1, 1, q.alpha}};
            list.SubmitQuad(q.opaque ? backdrop : picture, corners, SortKey{}, q.clip);
        }
        list.Finish();
        const bool drew = window->DrawChanged(f.clear, list);
        EXPECT_EQ(drew, f.changes);
        if (!drew) continue;
        const std::vector<std::uint8_t> partial = window->ReadPixels();
        const float share = window->LastRedrawnShare();
        window->ForgetKept();
        ASSERT_TRUE(window->DrawChanged(f.clear, list));
        const std::vector<std::uint8_t> full = window->ReadPixels();
        ASSERT_EQ(partial.size(), static_cast<size_t>(w) * h * 4);
        ASSERT_EQ(full.size(), partial.size());
        size_t differing = 0;
        for (size_t i = 0; i < full.size(); ++i) differing += full[i] != partial[i];
        EXPECT_EQ(differing, 0u);
        if (window->RendererName() != "software" && f.fewTiles) {
            EXPECT_LT(share, 1.0f) << "only the changed tiles are drawn";
        }
    }
    TextureStore::Instance().Release(picture);
    TextureStore::Instance().Release(backdrop);
}

TEST_F(WindowLoop, FocusAndMinimisePauseAndClosingQuits) {
    GameObject::Create("watcher")->AddComponent<AppWatcher>();
    // All five events are queued before the loop starts. Losing the focus pauses; minimising adds
    // a second reason but no second call; the regained focus removes one reason and restoring the
    // other, which gives the single resume.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: stays paused
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    WindowLoopOptions lo;
    // A limit, so that a loop which missed the quit would still end and fail the checks below
    // instead of hanging.
    lo.maxFrames = 50;
    const int frames = RunWindowLoop(*window, lo);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_LT(frames, 50) << "closing the window ends the loop";
    EXPECT_TRUE(Engine::IsQuitRequested());
}

TEST_F(WindowLoop, GameTimeStandsStillWhileUnfocused) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowLoopOptions lo;
    lo.maxFrames = 6;  // paused frames idle about 50 ms each
    RunWindowLoop(*window, lo);
    EXPECT_TRUE(Engine::IsPaused());
    // Five paused frames of about 50 ms are some 0.25 s of real time, far over this limit if the
    // clock counted them.
    EXPECT_LT(Time::time(), 0.04f) << "only the frame that lost the focus moved the clock";
    const float before = Time::time();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The pause outlasted the first loop, so this second run starts paused and has to be woken by
    // the focus event.
    lo.maxFrames = 3;
    RunWindowLoop(*window, lo);
    EXPECT_FALSE(Engine::IsPaused());
    EXPECT_GT(Time::time(), before);
}

TEST_F(WindowLoop, MouseThroughTheWindowPressesAButtonAndTheFrameIsDrawn) {
    GameObject* camGo = GameObject::Create("camera");
    camGo->AddComponent<Camera>()->backgroundColor = Color::black();
    Canvas* canvas = Canvas::Create("canvas");
    GameObject* go = CreateUIObject("button", canvas->transform());
    go->transformAs<RectTransform>()->SetSize({400, 200});
    go->AddComponent<Image>()->color = Color::red();
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EventSystem::Create();

    // The middle of the target lies inside the centred button. Press and release are both queued
    // before the first frame and must make exactly one click.
    const int cx = window->TargetWidth() / 2, cy = window->TargetHeight() / 2;
    PushMouse(SDL_MOUSEMOTION, cx, cy);
    PushMouse(SDL_MOUSEBUTTONDOWN, cx, cy);
    PushMouse(SDL_MOUSEBUTTONUP, cx, cy);
    std::vector<std::uint8_t> pixels;
    WindowLoopOptions lo;
    lo.maxFrames = 3;
    // Read before presenting, because SDL does not keep the back buffer's contents valid
    // afterwards. Frames count from 1 here, so 3 is the last one; if it never came, the size check
    // below would stop the test before the empty buffer is indexed.
    lo.beforePresent = [&](int frame) {
        if (frame == 3) pixels = window->ReadPixels();
    };
    RunWindowLoop(*window, lo);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(window->TargetWidth()) * window->TargetHeight() * 4);
    // Row times width plus column, at 4 bytes a pixel; byte 0 is red and byte 1 green.
    const std::uint8_t* mid = &pixels[(static_cast<size_t>(cy) * window->TargetWidth() + cx) * 4];
    // Red, a little dimmed by the button's highlight while the pointer rests on it.
    EXPECT_GT(mid[0], 200);
    EXPECT_EQ(mid[1], 0) << "the image keeps its colour under the button's tint";
    const std::uint8_t* corner = &pixels[0];
    EXPECT_EQ(corner[0], 0) << "the camera's background around the button";
}

// A controller plugged in while the game runs is opened once (the notice SDL also sends for it
// does not open it twice), its stick steers at once, and pulling it out mid-push lets the
// direction go instead of leaving it pressed.
TEST_F(WindowLoop, ControllersCanBePluggedInAndOutWhileTheGameRuns) {
    // The machine may have real controllers attached, so the counts below are relative to this
    // one.
    const int before = window->ControllerCount();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    window->PollEvents();
    ASSERT_EQ(window->ControllerCount(), before + 1);
    // The same controller announced again stays one.
    SDL_Event again{};
    again.type = SDL_CONTROLLERDEVICEADDED;
    // In an added event this is the device index, not the instance id that SDL uses in the other
    // controller events.
    again.cdevice.which = device;
    SDL_PushEvent(&again);
    window->PollEvents();
    EXPECT_EQ(window->ControllerCount(), before + 1);

    // The hidden test window never has the focus, without which SDL drops controller input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL counts how often a joystick is opened, so closing this handle later leaves the window's
    // own open.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    // Makes SDL take over the virtual axis value and queue its events before they are polled.
    SDL_JoystickUpdate();
    std::vector<std::string> keys;
    // Adds to the same list at each call, so the last comparison covers the whole history: one
    // press, then one release.
    auto collect = [&] {
        for (const InputEvent& e : window->PollEvents()) {
            if (e.key != Key::Right) continue;
            if (e.type == InputEventType::KeyDown) keys.push_back("+Right");
            if (e.type == InputEventType::KeyUp) keys.push_back("-Right");
        }
    };
    collect();
    EXPECT_EQ(keys, (std::vector<std::string>{"+Right"}));
    SDL_JoystickClose(stick);
    // The stick still stands at 30000 and is never centred by the test, so the release has to come
    // from the removal.
    SDL_JoystickDetachVirtual(device);
    collect();
    EXPECT_EQ(keys, (std::vector<std::string>{"+Right", "-Right"}));
    EXPECT_EQ(window->ControllerCount(), before);
    // The hint holds for all of SDL, so it is switched off again for the tests that follow.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

TEST_F(WindowLoop, ControllerPadStickAndButtonsBecomeNavigationKeys) {
    auto axis = [](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        SDL_PushEvent(&e);
    };
    // Only presses are sent, which is why Up, Enter and Escape have no release in the expected
    // list.
    auto button = [](Uint8 b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = b;
        SDL_PushEvent(&e);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);   // down: one press
    axis(SDL_CONTROLLER_AXIS_LEFTY, 32000);   // further: nothing new
    axis(SDL_CONTROLLER_AXIS_LEFTY, 12000);   // between the marks: still held
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);       // back: released
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // left
    // One event takes the stick from one side to the other, and Left must be released before Right
    // is pressed, so the two are never held together.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);   // straight across to right
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);  // the other stick is not for navigation
    button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    button(SDL_CONTROLLER_BUTTON_A);
    button(SDL_CONTROLLER_BUTTON_B);
    std::vector<std::string> got;
    for (const InputEvent& e : window->PollEvents()) {
        if (e.type != InputEventType::KeyDown && e.type != InputEventType::KeyUp) continue;
        std::string name;
        switch (e.key) {
            case Key::Up:
                name = "Up";
                break;
            case Key::Down:
                name = "Down";
                break;
            case Key::Left:
                name = "Left";
                break;
            case Key::Right:
                name = "Right";
                break;
            case Key::Enter:
                name = "Enter";
                break;
            case Key::Escape:
                name = "Escape";
                break;
            // An unexpected key still leaves an entry, so a right stick that steered anything
            // would break the comparison.
            default:
                name = "?";
                break;
        }
        got.push_back((e.type == InputEventType::KeyDown ? "+" : "-") + name);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"+Down", "-Down", "+Left", "-Left", "+Right", "+Up", "+Enter",
                                             "+Escape"}));
}

TEST_F(WindowLoop, F11AndAltEnterToggleFullScreen) {
    // Sends a press and its release with one event object, so no key stays down between the steps.
    auto key = [](SDL_Keycode k, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    };
    // The checks compare with this state: F11 has to leave it and Alt+Enter has to come back to
    // it, which covers both directions.
    const bool before = window->IsFullscreen();
    key(SDLK_F11, 0);
    window->PollEvents();
    const bool afterF11 = window->IsFullscreen();
    if (afterF11 == before) GTEST_SKIP() << "this video driver cannot switch to full screen";
    key(SDLK_RETURN, KMOD_LALT);
    window->PollEvents();
    EXPECT_EQ(window->IsFullscreen(), before);
    key(SDLK_RETURN, 0);  // Enter alone is just a key
    window->PollEvents();
    EXPECT_EQ(window->IsFullscreen(), before);
}

}  // namespace
}  // namespace sc
