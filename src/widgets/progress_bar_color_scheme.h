#pragma once
// The look of a progress bar's fill and edge. The fill art is light so a colour can tint it.
#include "platform/core/color.h"
#include "platform/render/sprite.h"

namespace sc {

struct ProgressBarColorScheme {
    Sprite filler;
    Sprite edge;
    Color fillerColor = Color::white();
    Color edgeColor = Color::white();
};

}  // namespace sc
