#pragma once
// The windowed main loop: each frame takes the window's events (focus loss, minimising and
// hiding pause the game, getting them back resumes it, closing quits), runs Engine::Frame with
// the real time that passed (none while paused, so the game stands still), and draws and
// presents in the frame's draw phase, unless the frame would show what is on screen already.
// While nothing changes on screen the loop sleeps on the event queue instead of spinning.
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
    bool paused() const { return _focusLost || _minimized || _hidden; }
    // Whether anything of the window can be seen (an unfocused window still can).
    bool visible() const { return !_minimized && !_hidden; }

private:
    bool _focusLost = false, _minimized = false, _hidden = false;
};

// How long the loop waits after a frame. While frames change it keeps the target rate (60 a
// second unless the game asks for another, such as 30 to save battery). Once nothing has
// changed for a while it only looks in now and then, for a timer or a routine that may start
// something moving; any event wakes it at once.
class IdlePacing {
public:
    static constexpr int kQuietFrames = 30;      // unchanged frames before the loop calms down
    static constexpr int kQuietWaitMs = 50;      // between looks while quiet
    static constexpr int kPausedWaitMs = 250;    // between looks while paused or hidden
    static constexpr int kCalmRate = 30;         // frames a second of a calm screen or battery saving
    static constexpr int kCalmAfterFrames = 60;  // frames without input before a screen is calm

    // A screen where the player is not acting (home, the map, the plates) moves only its
    // scenery: once no input came for a second it runs at kCalmRate. Screens add themselves
    // while they are up (a count, so overlapping screens are fine).
    static void AddCalmScreen(int delta) { _calmScreens += delta; }
    // Battery saving: every screen at kCalmRate.
    static void SetBatterySaving(bool on) { _batterySaving = on; }

    // After each frame: whether it drew anything.
    void Note(bool drew) {
        _unchangedFrames = drew ? 0 : _unchangedFrames + 1;
        ++_framesSinceWake;
    }
    // Input or a window notice came: back to the full rate.
    void Wake() { _unchangedFrames = _framesSinceWake = 0; }
    bool Quiet() const { return _unchangedFrames >= kQuietFrames; }
    // The wait after a frame that took `spentSeconds`.
    int WaitMilliseconds(bool paused, double spentSeconds) const;
    int FrameRate() const;

private:
    int _unchangedFrames = 0;
    int _framesSinceWake = 0;
    static inline int _calmScreens = 0;
    static inline bool _batterySaving = false;
};

}  // namespace sc
