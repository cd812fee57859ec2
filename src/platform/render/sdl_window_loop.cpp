#include "platform/render/window_loop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/frame_snapshot.h"
#include "platform/render/window.h"

namespace sc {

namespace {
constexpr float kSmallStepPixels = 0.25f;
}  // namespace

int IdlePacing::WaitMilliseconds(bool paused, double spentSeconds) const {
    if (_unchangedFrames < kQuietFrames) {
        const double budget = 1.0 / FrameRate();
        return spentSeconds < budget ? static_cast<int>((budget - spentSeconds) * 1000.0) : 0;
    }
    return paused ? kPausedWaitMs : kQuietWaitMs;
}

int IdlePacing::FrameRate() const {
    int fps = std::clamp(Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60, 1, 240);
    // Only scenery moves on a calm screen the player leaves alone: every other frame is enough.
    if (_batterySaving || (_calmScreens > 0 && _framesSinceWake >= kCalmAfterFrames))
        fps = std::min(fps, kCalmRate);
    return fps;
}

int RunWindowLoop(Window& window, const WindowLoopOptions& options) {
    DrawList list;
    ApplicationFocus focus;
    FrameSnapshot onScreen;
    IdlePacing pacing;
    int frames = 0;
    bool drawnThisFrame = false;
    Input::SetScreenSize(window.TargetWidth(), window.TargetHeight());
    Camera::SetTargetSize(window.TargetWidth(), window.TargetHeight());
    // Slow drifts are shown a quarter of a pixel at a time (a capture shows every position).
    FrameRenderer::SetSmallStep(options.beforePresent ? 0.0f : kSmallStepPixels);

    const auto inputId = Engine::AddSystem(
        FramePhase::InputEvents,
        [&] {
            Input::BeginFrame();
            Input::ClearFrameEvents();
            for (const InputEvent& e : window.PollEvents()) {
                // Anything from the player or the window system may change what is drawn.
                pacing.Wake();
                switch (e.type) {
                    case InputEventType::Quit:
                        Engine::Quit();
                        break;
                    case InputEventType::Resized:
                        Camera::SetTargetSize(e.width, e.height);
                        onScreen.Forget();
                        window.ForgetKept();
                        break;
                    case InputEventType::Exposed:
                        onScreen.Forget();
                        window.ForgetKept();
                        break;
                    case InputEventType::FocusLost:
                    case InputEventType::FocusGained:
                    case InputEventType::Minimized:
                    case InputEventType::Restored:
                    case InputEventType::Hidden:
                    case InputEventType::Shown:
                        focus.Handle(static_cast<int>(e.type));
                        // Shown again: its old pixels are gone, draw at once.
                        if (e.type == InputEventType::Shown || e.type == InputEventType::Restored) {
                            onScreen.Forget();
                            window.ForgetKept();
                        }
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
        drawnThisFrame = false;
        // Nothing to see: no drawing at all until the window is back.
        if (!focus.visible()) return;
        const int w = window.TargetWidth(), h = window.TargetHeight();
        FrameRenderer::BuildDrawList(list, w, h);
        const ClearColor clear = FrameRenderer::Background();
        // A frame that would show exactly what is on screen is neither drawn nor presented;
        // otherwise only the tiles that changed are drawn again. A capture reads the pixels of
        // every frame, so it always draws all of it.
        if (options.beforePresent) {
            window.BeginFrame(clear);
            window.Draw(list);
            window.EndFrame();
            window.ForgetKept();
            options.beforePresent(frames + 1);
        } else {
            if (onScreen.Matches(list, clear, w, h)) return;
            onScreen.Take(list, clear, w, h);
            if (!window.DrawChanged(clear, list)) return;
        }
        window.Present();
        drawnThisFrame = true;
    });

    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!Engine::IsQuitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        // A paused game stands still (as a phone app does in the background): no time passes
        // for it, and once its picture is up the loop sleeps until the window system speaks.
        Engine::Frame(Engine::IsPaused() ? 0.0f : dt);
        ++frames;
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        pacing.Note(drawnThisFrame);
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        // A world held still under a popup waits as long as a paused game between looks.
        const bool still = Engine::IsPaused() || FrameRenderer::IsHoldingStill();
        const int waitMs = pacing.WaitMilliseconds(still, spent);
        // A quiet loop sleeps on the event queue, so a tap or a window notice wakes it at once.
        if (pacing.Quiet())
            SDL_WaitEventTimeout(nullptr, waitMs);
        else if (waitMs > 0)
            SDL_Delay(static_cast<Uint32>(waitMs));
    }
    Engine::RemoveSystem(inputId);
    Engine::RemoveSystem(drawId);
    FrameRenderer::SetSmallStep(0);
    return frames;
}

}  // namespace sc
