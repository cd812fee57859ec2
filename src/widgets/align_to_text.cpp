/*
 * Sets local x to the label's x plus half its rendered width plus offset.
 */
#include "widgets/align_to_text.h"

namespace sc {

void AlignToText::Align() {
    if (!text) return;
    Vector3 p = transform()->localPosition();
    p.x = text->transform()->localPosition().x + text->renderedWidth() * 0.5f + offset;
    transform()->SetLocalPosition(p);
}

}  // namespace sc
