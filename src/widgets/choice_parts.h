#pragma once
// The looks of the settings' choices, built on a SimpleSlider's own rectangle: a switch (a short
// pill whose knob sits at Off or On, its status text beside it rather than under the knob) and
// a segmented choice (one labelled segment per state, the chosen one lit). Both take the whole
// control's taps, so a tap flips the switch or picks the segment under it; any screen can build
// them (the settings' pages, and whatever page is added beside them). A link is the third look:
// a pill of the same track with its label inside and an arrow at its end, a way to another page.
#include "platform/ui/text.h"
#include "widgets/animated_button.h"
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
    // Makes `button` a link of the rectangle's size: the whole pill takes the tap (the keys
    // reach it like any button), `label` (may be null) sits inside from the left, an arrow at
    // the right end.
    static void BuildLink(AnimatedButton* button, Text* label);
};

}  // namespace sc
