#pragma once
// Input as the game sees it, independent of the window library: pointer (mouse or the first
// touch; further fingers are ignored), keys, game-controller buttons mapped onto navigation
// keys (each controller event also names its own button), and the window's own notices
// (focus, minimise, resize, quit).
#include <string>

namespace sc {

enum class Key {
    None,
    Up,
    Down,
    Left,
    Right,
    Enter,
    Space,
    Escape,
    Tab,
    Backspace,
    F1,
    F11,
    F12,
    Z,
    // The number row (and the keypad's digits).
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    // The other letters (Z sits above with the keys the tools use).
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Other,
};

// Game-controller buttons by their place on a standard pad; the triggers count as buttons
// once pulled most of the way.
enum class PadButton {
    None,
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Back,
    Start,
    LeftStick,
    RightStick,
    Count,
};

enum class InputEventType {
    PointerDown,
    PointerUp,
    PointerMove,
    Wheel,
    KeyDown,
    KeyUp,
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    Resized,
    Quit,
    Hidden,   // the window was unmapped (another desktop, hidden by its owner)
    Shown,    // mapped again
    Exposed,  // its pixels were lost and must be drawn again
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // Pointer events: position in drawing pixels, x right, y down from the top-left.
    float x = 0, y = 0;
    int button = 0;  // 0 primary, 1 secondary, 2 middle
    float wheelX = 0, wheelY = 0;
    Key key = Key::None;
    PadButton pad = PadButton::None;  // KeyDown / KeyUp from a game controller
    bool alt = false, shift = false, ctrl = false;
    bool repeat = false;
    int width = 0, height = 0;  // Resized: new drawing size in pixels

    static InputEvent PointerDown(float x, float y, int button = 0) {
        InputEvent e;
        e.type = InputEventType::PointerDown;
        e.x = x;
        e.y = y;
        e.button = button;
        return e;
    }
    static InputEvent PointerUp(float x, float y, int button = 0) {
        InputEvent e = PointerDown(x, y, button);
        e.type = InputEventType::PointerUp;
        return e;
    }
    static InputEvent PointerMove(float x, float y) {
        InputEvent e;
        e.type = InputEventType::PointerMove;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent KeyDown(Key k) {
        InputEvent e;
        e.type = InputEventType::KeyDown;
        e.key = k;
        return e;
    }
    static InputEvent KeyUp(Key k) {
        InputEvent e = KeyDown(k);
        e.type = InputEventType::KeyUp;
        return e;
    }
    // A controller button, with the navigation key it also stands for (or none).
    static InputEvent PadDown(PadButton b, Key k = Key::None) {
        InputEvent e = KeyDown(k);
        e.pad = b;
        return e;
    }
    static InputEvent PadUp(PadButton b, Key k = Key::None) {
        InputEvent e = KeyUp(k);
        e.pad = b;
        return e;
    }
    static InputEvent Of(InputEventType t) {
        InputEvent e;
        e.type = t;
        return e;
    }
};

}  // namespace sc
