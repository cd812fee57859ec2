#pragma once
// The dress of the game's display text (titles, counters, button labels): the rounded display
// face with a dark outline and a soft shadow, all sized from the label's font size.
#include "platform/ui/text.h"

namespace sc {

class DisplayTextStyle {
public:
    static TextEffects For(float fontSize, Color outline = kOutline);
    static void Apply(Text* text, Color outline = kOutline);
    static constexpr Color kOutline{0.29f, 0.16f, 0.09f, 1};
};

}  // namespace sc
