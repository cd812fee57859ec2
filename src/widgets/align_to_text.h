#pragma once
// Keeps an element just past the end of a centred label's text (an icon after a word).
#include "platform/ui/text.h"

namespace sc {

class AlignToText : public Behaviour {
public:
    Text* text = nullptr;
    float offset = 0;
    void Align();
};

}  // namespace sc
