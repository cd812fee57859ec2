// The browser build's main loop: the page calls one frame per animation frame
// (emscripten_set_main_loop), so RunWindowLoop hands the loop to the browser and never returns.
// A hidden tab pauses the game (the browser stops drawing it anyway); a visible tab that has
// merely lost the keyboard focus keeps playing, as pages do.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/web_page.h"
#include "platform/render/window.h"
#include "platform/render/window_loop.h"

namespace sc {

std::function<void()>& OnPageHidden() {
    static std::function<void()> handler;
    return handler;
}

namespace {

struct Loop {
    Window* window = nullptr;
    WindowLoopOptions options;
    DrawList list;
    ApplicationFocus focus;
    int frames = 0;
    double last = 0;
};

Loop& L() {
    static Loop loop;
    return loop;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Loop& l = L();
    const bool hidden = e->hidden != 0;
    l.focus.Handle(static_cast<int>(hidden ? InputEventType::Minimized : InputEventType::Restored));
    if (l.focus.paused() != Engine::IsPaused()) Engine::Pause(l.focus.paused());
    if (hidden && OnPageHidden()) OnPageHidden()();
    return EM_FALSE;
}

void Step() {
    Loop& l = L();
    const double now = emscripten_get_now();
    const float dt = static_cast<float>((now - l.last) / 1000.0);
    l.last = now;
    Engine::Frame(Engine::IsPaused() ? 0.0f : dt);
    ++l.frames;
    if (Engine::IsQuitRequested() || (l.options.maxFrames > 0 && l.frames >= l.options.maxFrames))
        emscripten_cancel_main_loop();
}

}  // namespace

int RunWindowLoop(Window& window, const WindowLoopOptions& options) {
    Loop& l = L();
    l.window = &window;
    l.options = options;
    Input::SetScreenSize(window.TargetWidth(), window.TargetHeight());
    Camera::SetTargetSize(window.TargetWidth(), window.TargetHeight());
    Engine::AddSystem(
        FramePhase::InputEvents,
        [] {
            Loop& l = L();
            Input::BeginFrame();
            Input::ClearFrameEvents();
            for (const InputEvent& e : l.window->PollEvents()) {
                if (e.type == InputEventType::Quit) Engine::Quit();
                if (e.type == InputEventType::Resized) Camera::SetTargetSize(e.width, e.height);
                Input::Feed(e);
            }
        },
        -100);
    Engine::AddSystem(FramePhase::Draw, [] {
        Loop& l = L();
        FrameRenderer::Render(*l.window, l.list);
        if (l.options.beforePresent) l.options.beforePresent(l.frames + 1);
        l.window->Present();
    });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    l.last = emscripten_get_now();
    // Unwinds the caller's stack: the page now runs the frames until the game quits.
    emscripten_set_main_loop(Step, 0, 1);
    return l.frames;
}

}  // namespace sc
