#pragma once
// Tweens of interface parts that keep their values in fields (a graphic's colour, a
// rectangle's anchored position). Each holds its part by handle, so a part destroyed while it
// runs is simply left alone.
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sc {

class UiTweens {
public:
    // The graphic's alpha; the graphic is the tween's target.
    static Tween Fade(Graphic* graphic, float toAlpha, float duration);
    // The graphic's whole colour; the graphic is the tween's target.
    static Tween Tint(Graphic* graphic, Color to, float duration);
    // The rectangle's anchored y (a scroll view's content gliding), x left as it is.
    static Tween AnchoredY(RectTransform* rect, float toY, float duration);
};

}  // namespace sc
