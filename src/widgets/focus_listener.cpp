/*
 * Calls onFocus on selection, unless mouse button 0 is held.
 */
#include "widgets/focus_listener.h"

#include "platform/input/input.h"

namespace sc {

void FocusListener::OnSelect() {
    if (onFocus && !Input::GetMouseButton(0)) onFocus();
}

}  // namespace sc
