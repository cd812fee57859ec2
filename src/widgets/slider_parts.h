#pragma once
// The parts every slider of the game is drawn with, built on the slider's own rectangle: the
// sliced track, the green fill and the round knob (the slider stretches the knob over the
// track's height, so its size is given as the height beyond the track).
#include "platform/ui/selectable.h"

namespace sc {

class SliderParts {
public:
    struct Look {
        float knobWidth = 86;
        float knobHeight = 92;
        float trackHeight = 54;
        float knobInset = 40;  // the knob's travel stops this far short of the track's ends
        bool trackTakesTaps = false;
    };
    static void Build(Slider* slider, const Look& look);
    static void Build(Slider* slider) { Build(slider, Look{}); }
};

}  // namespace sc
