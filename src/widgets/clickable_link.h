#pragma once
// A link in a panel (the privacy page, the studio's site): a click opens it in the browser.
#include <string>

#include "platform/ui/event_system.h"

namespace sc {

class ClickableLink : public Behaviour, public IPointerClickHandler, public IPointerUpHandler {
public:
    std::string url;
    // Bound to the button the link sits on.
    void OnClick();
    // The button does the work; these hooks only keep the events from travelling further.
    void OnPointerClick(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
};

}  // namespace sc
