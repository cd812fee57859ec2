#pragma once
// Tells its owner when the keyboard or a controller puts the focus on this object (a tap's
// selection is left out): a map or a list can then bring the focused element into view.
#include <functional>

#include "platform/core/game_object.h"
#include "platform/ui/event_handlers.h"

namespace sc {

class FocusListener : public Behaviour, public ISelectHandler {
public:
    std::function<void()> onFocus;
    void OnSelect() override;
};

}  // namespace sc
