/*
 * Keeps the current state of pointer, keys and pad buttons, built up from events and read through
 * the static getters. Feed is the one way in: it tells the observer, updates held, down and up
 * flags, and appends the event to the frame's list. BeginFrame clears the down and up flags, so it
 * has to run before the frame's events are fed; the event list stays until ClearFrameEvents.
 * Events from FeedNextFrame wait in a separate queue until FeedQueued passes them through Feed.
 */
#include "platform/input/input.h"

#include <array>

namespace sc {

namespace {

constexpr int kButtons = 3;
// Relies on Other being the last key; a key added after it would fall outside the arrays.
constexpr int kKeys = static_cast<int>(Key::Other) + 1;
constexpr int kPads = static_cast<int>(PadButton::Count);

struct State {
    float x = 0, y = 0;
    // held lasts from press to release, while down and up last until the next BeginFrame. A press
    // and release within one frame leaves both down and up set with held false.
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::array<bool, kPads> padHeld{}, padDown{}, padUp{};
    std::vector<InputEvent> events;
    int screenW = 540, screenH = 960;
    InputDevice lastDevice = InputDevice::Pointer;
};

State& S() {
    static State s;
    return s;
}

// Kept outside State, so Reset leaves the observer in place.
Input::Observer& Watcher() {
    static Input::Observer o;
    return o;
}

}  // namespace

void Input::BeginFrame() {
    if (Watcher().frameBegun) Watcher().frameBegun();
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.padDown.fill(false);
    s.padUp.fill(false);
}

namespace {
std::vector<InputEvent>& NextFrame() {
    static std::vector<InputEvent> events;
    return events;
}
}  // namespace

void Input::FeedNextFrame(const InputEvent& e) { NextFrame().push_back(e); }

void Input::FeedQueued() {
    // The queue is emptied before feeding, so an event queued by the observer during the loop
    // waits for the next call instead of changing the list being walked.
    auto events = std::move(NextFrame());
    NextFrame().clear();
    for (const InputEvent& e : events) Feed(e);
}

void Input::Feed(const InputEvent& e) {
    // The observer hears the event before any state changes.
    if (Watcher().fed) Watcher().fed(e);
    State& s = S();
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
            s.x = e.x;
            s.y = e.y;
            // Only a press switches the device; moving the mouse does not.
            if (e.type == InputEventType::PointerDown) s.lastDevice = InputDevice::Pointer;
            // An unknown button still moves the pointer but sets no flags.
            if (e.button >= 0 && e.button < kButtons) {
                if (e.type == InputEventType::PointerDown) {
                    s.held[e.button] = true;
                    s.down[e.button] = true;
                } else if (e.type == InputEventType::PointerUp) {
                    s.held[e.button] = false;
                    s.up[e.button] = true;
                }
            }
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            // An event naming both a pad button and a key counts as the controller.
            if (e.type == InputEventType::KeyDown && (e.pad != PadButton::None || e.key != Key::None))
                s.lastDevice = e.pad != PadButton::None ? InputDevice::Controller : InputDevice::Keyboard;
            // Index 0 is None, so plain keyboard events skip this block.
            if (const int b = static_cast<int>(e.pad); b > 0 && b < kPads) {
                if (e.type == InputEventType::KeyDown) {
                    // Auto-repeat keeps the button held without reporting a new press.
                    if (!e.repeat) s.padDown[b] = true;
                    s.padHeld[b] = true;
                } else {
                    s.padHeld[b] = false;
                    s.padUp[b] = true;
                }
            }
            int k = static_cast<int>(e.key);
            // This break leaves the switch, so the event is still recorded below.
            if (k < 0 || k >= kKeys) break;
            if (e.type == InputEventType::KeyDown) {
                if (!e.repeat) s.keyDown[k] = true;
                s.keyHeld[k] = true;
            } else {
                s.keyHeld[k] = false;
                s.keyUp[k] = true;
            }
            break;
        }
        // The up flags stay unset, so losing focus does not read as a release.
        case InputEventType::FocusLost:
            // Held keys and buttons would otherwise stay stuck after switching windows.
            s.held.fill(false);
            s.keyHeld.fill(false);
            s.padHeld.fill(false);
            break;
        case InputEventType::Resized:
            // A size with a zero or negative side is ignored and the last good one stays.
            if (e.width > 0 && e.height > 0) {
                s.screenW = e.width;
                s.screenH = e.height;
            }
            break;
        default:
            break;
    }
    // Events that change no state here, such as Wheel, are passed on too.
    s.events.push_back(e);
}

const std::vector<InputEvent>& Input::FrameEvents() { return S().events; }
void Input::ClearFrameEvents() { S().events.clear(); }
float Input::PointerX() { return S().x; }
float Input::PointerY() { return S().y; }
// The range check comes first, so an unknown button reads as false instead of indexing past the
// array.
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
bool Input::GetKey(Key k) { return S().keyHeld[static_cast<int>(k)]; }
bool Input::GetKeyDown(Key k) { return S().keyDown[static_cast<int>(k)]; }
bool Input::GetKeyUp(Key k) { return S().keyUp[static_cast<int>(k)]; }
// None and Count are refused, so both read as not pressed.
bool Input::GetPadButton(PadButton b) {
    const int i = static_cast<int>(b);
    return i > 0 && i < kPads && S().padHeld[i];
}
bool Input::GetPadButtonDown(PadButton b) {
    const int i = static_cast<int>(b);
    return i > 0 && i < kPads && S().padDown[i];
}
bool Input::GetPadButtonUp(PadButton b) {
    const int i = static_cast<int>(b);
    return i > 0 && i < kPads && S().padUp[i];
}
InputDevice Input::LastDevice() { return S().lastDevice; }
// Button 0 stands for the finger.
int Input::TouchCount() { return S().held[0] ? 1 : 0; }
int Input::ScreenWidth() { return S().screenW; }
int Input::ScreenHeight() { return S().screenH; }
void Input::SetScreenSize(int w, int h) {
    if (w > 0 && h > 0) {
        S().screenW = w;
        S().screenH = h;
    }
}
void Input::SetObserver(Observer observer) { Watcher() = std::move(observer); }

// Replaces the whole state, including unread frame events and the last device, but carries the
// screen size over so that it does not fall back to 540 by 960.
void Input::Reset() {
    int w = S().screenW, h = S().screenH;
    S() = State{};
    S().screenW = w;
    S().screenH = h;
}

}  // namespace sc
