#pragma once
// Marks a button as the way back from where it stands (a popup's close button, a screen's back
// arrow): Escape or a controller's B presses it, when it is the topmost such button a tap
// could reach.
#include "platform/core/game_object.h"
#include "platform/ui/event_handlers.h"

namespace sc {

class BackButton : public Behaviour, public ICancelHandler {
public:
    void OnCancel() override;
};

}  // namespace sc
