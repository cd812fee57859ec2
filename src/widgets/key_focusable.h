#pragma once
// A row that the keyboard and a controller can put the focus on, though pressing it does
// nothing (an entry of a list to read): the focus tints it warm; a tap selects it too but
// shows nothing.
#include "platform/ui/selectable.h"

namespace sc {

class KeyFocusable : public Selectable {
public:
    KeyFocusable() {
        highlightedColor = normalColor;
        pressedColor = normalColor;
        selectedColor = Color{1.0f, 0.8f, 0.4f, 1};
    }
    void OnSelect() override;
};

}  // namespace sc
