/*
 * Passes selection on to Selectable only while mouse button 0 is up.
 */
#include "widgets/key_focusable.h"

#include "platform/input/input.h"

namespace sc {

void KeyFocusable::OnSelect() {
    if (!Input::GetMouseButton(0)) Selectable::OnSelect();
}

}  // namespace sc
