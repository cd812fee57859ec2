#pragma once
// The game's window and its accelerated renderer (OpenGL through SDL2, batching on). Portrait
// 540 x 960 by default, resizable, high-DPI aware, full screen on F11 and Alt+Enter. Window
// and controller events arrive as InputEvents (controllers plugged in or out at any time); drawing goes through the RenderBackend calls.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/render/render_backend.h"

namespace sc {

class DrawCuller;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Stackchef";
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // benchmarks draw without showing anything
    // Where the window's top left goes; centred when not placed, or when the place is on no
    // display (a screen that was unplugged since).
    bool placed = false;
    int x = 0, y = 0;
};

// A window's place and size in screen coordinates (not drawing pixels).
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

class Window : public RenderBackend {
public:
    // Opens the window; nullptr and *error set when there is no display or no renderer.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window() override;
    // Whether the window system is up (a window is open), for parts that open real devices
    // only when the game runs in a window.
    static bool IsWindowSystemUp();

    // Takes all pending window events; F11 and Alt+Enter toggle full screen here and still
    // reach the caller as key events.
    std::vector<InputEvent> PollEvents();
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    // The place and size it has when not full screen: what a next start should open with.
    WindowGeometry WindowedGeometry() const;
    // Game controllers open now; they may come and go while the window runs.
    int ControllerCount() const;
    void Present();
    // Draws that would change no pixel (transparent, covered, off the target) are left out
    // before the renderer sees them; on by default (benchmarks compare both).
    void SetCulling(bool on);
    // What the last frame's culling did; null when culling is off.
    const DrawCuller* Culler() const;
    // The renderer's copies of picture pages it holds now (tests).
    std::size_t TextureCount() const;
    // Name of the renderer driver in use ("opengl", "software", ...).
    std::string RendererName() const;

    int TargetWidth() const override;
    int TargetHeight() const override;
    void BeginFrame(const ClearColor& clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    // Partial redraws: the frame is drawn into a picture the window keeps, and only the tiles
    // whose draws differ from the last frame drawn this way are drawn again (each tile's pixels
    // follow from the draws that touch it, in order); the kept picture is then copied to the
    // window, ready to present. Returns false, drawing nothing, when no tile changed. The
    // pixels are those a full BeginFrame / Draw would give.
    bool DrawChanged(const ClearColor& clear, const DrawList& list);
    // The next DrawChanged draws everything (the window lost its pixels, or tests).
    void ForgetKept();
    // The share of the target (0 to 1) the last DrawChanged drew again.
    float LastRedrawnShare() const;
    std::vector<std::uint8_t> ReadPixels() override;

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sc
