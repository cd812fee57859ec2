#pragma once
// Per-frame input state read by game code (the pointer, held and just-pressed keys), fed by
// the window each frame or by tests with synthetic events. Events also queue up for the
// interface's event system, which takes them during pointer dispatch.
#include <functional>
#include <vector>

#include "platform/input/input_event.h"

namespace sc {

struct PointerState {
    float x = 0, y = 0;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// The kind of device the player used last: buttons show their keys only after a key or a
// controller press, and hide them again at the next touch or click.
enum class InputDevice { Pointer, Keyboard, Controller };

class Input {
public:
    // Starts a new frame: the "this frame" flags reset, queued events stay until taken.
    static void BeginFrame();
    static void Feed(const InputEvent& e);
    // Holds an event for the start of the next frame, after the window's own (a bot's touch
    // made during a frame reaches the interface as a real one would).
    static void FeedNextFrame(const InputEvent& e);
    // Feeds what was held (platform/frame/frame_systems.h calls it each frame).
    static void FeedQueued();

    // Events of this frame in arrival order; the interface takes them during dispatch.
    static const std::vector<InputEvent>& FrameEvents();
    static void ClearFrameEvents();

    static float PointerX();
    static float PointerY();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static bool GetPadButtonUp(PadButton b);
    static InputDevice LastDevice();
    // The primary pointer counts as one touch while held (multi-touch is off).
    static int TouchCount();

    // Screen size and device facts the game asks for.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int w, int h);

    // Forget everything (tests, scene restarts).
    static void Reset();

    // Someone who hears every event fed and every frame begun (the day recorder); one at a time,
    // empty functions to stop.
    struct Observer {
        std::function<void(const InputEvent&)> fed;
        std::function<void()> frameBegun;
    };
    static void SetObserver(Observer observer);
};

}  // namespace sc
