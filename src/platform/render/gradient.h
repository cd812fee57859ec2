#pragma once
// A colour gradient from colour keys and alpha keys (each with a time in 0..1), blended
// linearly; trails and lines colour themselves with it.
#include <vector>

#include "platform/core/color.h"

namespace sc {

struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0}, {Color::white(), 1}};
    std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float t) const;
};

}  // namespace sc
