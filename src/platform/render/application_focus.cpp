// The paused state from the window's notices, the same for every window backend.
#include "platform/input/input_event.h"
#include "platform/render/window_loop.h"

namespace sc {

// Each notice sets or clears just its own flag, so regaining focus does not undo a minimized or
// hidden state. Other types change nothing. The result tells whether paused() differs from before
// the notice, so callers can react to changes and not to every notice.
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
        case InputEventType::Hidden:
            _hidden = true;
            break;
        case InputEventType::Shown:
            _hidden = false;
            break;
        default:
            break;
    }
    return paused() != before;
}

}  // namespace sc
