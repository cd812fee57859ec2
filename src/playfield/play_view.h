#pragma once
// The part of the world the player sees above the button panel: the top of the camera's view
// and the lower edge of the play view (the camera rig's canvas border, which sits on the
// panel's top edge). Ingredients and clouds measure themselves against it.
#include "platform/core/transform.h"

namespace sc {

class PlayView {
public:
    // World Y of the top of the main camera's view (very high when there is no camera).
    static float TopY();
    // World Y of the lower edge of the play view: the border object when one is set, else the
    // camera rig's canvas border, else the bottom of the camera's view.
    static float BottomBorderY();
    // The object that marks the lower edge (nullptr: find it through the camera rig).
    static void SetBottomBorder(Transform* border);
};

}  // namespace sc
