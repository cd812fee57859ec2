/*
 * Builds the text effects from a font size and an outline colour, and Apply puts them on a label
 * using its current size; a later change of size needs another Apply.
 */
#include "widgets/display_text_style.h"

#include <algorithm>

namespace sc {

TextEffects DisplayTextStyle::For(float fontSize, Color outline) {
    TextEffects fx;
    fx.displayFace = true;
    // Seven percent of the size but never under 1: size 40 gives 2.8, size 10 gives 1.
    fx.outlineWidth = std::max(1.0f, fontSize * 0.07f);
    fx.outlineColor = {outline.r, outline.g, outline.b, outline.a};
    fx.shadow = true;
    fx.shadowOffsetX = 0;
    fx.shadowOffsetY = -fontSize * 0.08f;
    fx.shadowSoftness = fontSize * 0.06f;
    fx.shadowColor = {0.12f, 0.06f, 0.02f, 0.45f};
    return fx;
}

void DisplayTextStyle::Apply(Text* text, Color outline) {
    if (text) text->SetEffects(For(text->fontSize(), outline));
}

}  // namespace sc
