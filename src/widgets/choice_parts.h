#pragma once
// The looks of the settings' choices, built on a SimpleSlider's own rectangle: a switch (a short
// pill whose knob sits at Off or On, its status text beside it rather than under the knob) and
// a segmented choice (one labelled segment per state, the chosen one lit). Both take the whole
// control's taps, so a tap flips the switch or picks the segment under it; any screen can build
// them (the settings' pages, and whatever page is added beside them).
#include "platform/ui/text.h"
#include "widgets/simple_slider.h"

namespace sc {

class ChoiceParts {
public:
    // Makes `slider` an on/off switch of the rectangle's size; `status` (may be null) goes
    // beside it on the right.
    static void BuildSwitch(SimpleSlider* slider, Text* status);
    // Makes `slider` a row of `stateNames.size()` segments over its whole rectangle, each with
    // its label; `fontSize` in canvas units.
    static void BuildSegments(SimpleSlider* slider, const std::vector<std::string>& stateNames,
                              float fontSize);
};

}  // namespace sc
