#pragma once
// The windowed main loop: each frame takes the window's events (focus loss and minimising
// pause the game, getting them back resumes it, closing quits), runs Engine::Frame with the
// real time that passed, and draws and presents in the frame's draw phase.
#include <functional>

namespace sc {

class Window;

struct WindowLoopOptions {
    // Stops after this many frames (0: until the game quits). For captures and checks.
    int maxFrames = 0;
    // Called when frame number `frame` (1 for the first) is drawn, just before it is
    // presented, so the window's pixels can be read back.
    std::function<void(int frame)> beforePresent;
};

// Runs until the game quits (or maxFrames); returns the number of frames run.
int RunWindowLoop(Window& window, const WindowLoopOptions& options = {});

// Application state from window notices, kept apart so it can be tested without a window:
// the game is paused while the window has lost its focus or is minimised.
class ApplicationFocus {
public:
    // Returns true when the event changed the paused state.
    bool Handle(int inputEventType);
    bool paused() const { return _focusLost || _minimized; }

private:
    bool _focusLost = false, _minimized = false;
};

}  // namespace sc
