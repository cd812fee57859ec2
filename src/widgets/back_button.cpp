#include "widgets/back_button.h"

#include "platform/ui/execute_events.h"

namespace sc {

void BackButton::OnCancel() {
    // The same as a key press on the button: its own animation, cue and event.
    ExecuteEvents::Execute<ISubmitHandler>(gameObject(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

}  // namespace sc
