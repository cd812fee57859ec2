#pragma once
// Bends a one-line title along a circle (the map card's ribbon): each letter becomes its own
// label placed and turned along an arc of the given angle, the ends rising like a smile.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sc {

class CircularTextBender : public Behaviour {
public:
    // The title whose text, font, size, colour and effects the letters take; it is hidden while
    // the letters show.
    Text* source = nullptr;

    void Bend(float degrees);
    float degrees() const { return _degrees; }
    const std::vector<Text*>& letters() const { return _letters; }

private:
    void Clear();
    std::vector<Text*> _letters;
    float _degrees = 0;
};

}  // namespace sc
