/*
 * Runs the engine's frames until a quit is requested or a frame limit is reached. Two systems are
 * hooked into each frame: one polls the window and feeds input, camera size and pause state, the
 * other renders and presents. The loop itself measures time, holds it still during a pause and
 * sleeps off what is left of the frame's budget.
 */
#include "platform/render/window_loop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/window.h"

namespace sc {

// Focus and minimising are kept as separate flags because each has its own event to clear it.
// Returns true only if the event changed the outcome of paused().
bool ApplicationFocus::Handle(int type) {
    const bool before = paused();
    switch (static_cast<InputEventType>(type)) {
        case InputEventType::FocusLost:
            _focusLost = true;
            break;
        case InputEventType::FocusGained:
            _focusLost = false;
            break;
        case InputEventType::Minimized:
            _minimized = true;
            break;
        case InputEventType::Restored:
            _minimized = false;
            break;
        default:
            break;
    }
    return paused() != before;
}

int RunWindowLoop(Window& window, const WindowLoopOptions& options) {
    DrawList list;
    ApplicationFocus focus;
    int frames = 0;
    Input::SetScreenSize(window.TargetWidth(), window.TargetHeight());
    Camera::SetTargetSize(window.TargetWidth(), window.TargetHeight());

    const auto inputId = Engine::AddSystem(
        FramePhase::InputEvents,
        [&] {
            Input::BeginFrame();
            Input::ClearFrameEvents();
            for (const InputEvent& e : window.PollEvents()) {
                switch (e.type) {
                    case InputEventType::Quit:
                        Engine::Quit();
                        break;
                    case InputEventType::Resized:
                        Camera::SetTargetSize(e.width, e.height);
                        break;
                    case InputEventType::FocusLost:
                    case InputEventType::FocusGained:
                    case InputEventType::Minimized:
                    case InputEventType::Restored:
                        focus.Handle(static_cast<int>(e.type));
                        // Compared with the engine's own state, so Pause is called only when there
                        // is something to change.
                        if (focus.paused() != Engine::IsPaused()) Engine::Pause(focus.paused());
                        break;
                    default:
                        break;
                }
                Input::Feed(e);
            }
        },
        -100);
    const auto drawId = Engine::AddSystem(FramePhase::Draw, [&] {
        FrameRenderer::Render(window, list);
        // The counter goes up after the frame, so the first frame is announced as 1. The picture
        // is complete here but not yet shown.
        if (options.beforePresent) options.beforePresent(frames + 1);
        window.Present();
    });

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!Engine::IsQuitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured from one frame's start to the next, sleep included.
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        // A paused game stands still (as a phone app does in the background) but keeps
        // drawing and listening, so it can resume the moment the window is back.
        Engine::Frame(Engine::IsPaused() ? 0.0f : dt);
        ++frames;
        // A limit of zero or less means no limit.
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        // Frame pacing when the display does not hold us back, and idling while minimised.
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        const double budget = Engine::IsPaused() ? 0.05 : 1.0 / fps;
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        // At 60 frames a second the budget is 16.7 ms; after 6 ms of work it sleeps 10, the
        // fraction being cut off. If vsync already used up the time, there is no sleep.
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    // Both systems refer to this function's locals, so they have to be gone before it returns.
    Engine::RemoveSystem(inputId);
    Engine::RemoveSystem(drawId);
    return frames;
}

}  // namespace sc
