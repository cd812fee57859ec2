/*
 * Keeps the label in step with the slider through a listener added in Awake, while the owner's
 * operation waits for Apply.
 */
#include "widgets/fast_slider.h"

#include <cmath>
#include <cstdio>


namespace sc {

void FastSlider::Awake() {
    Slider::Awake();
    onValueChanged.AddListener([this](float v) { SetText(v); });
}

std::string FastSlider::Format(float value, bool rounded) {
    char buf[48];
    if (rounded)
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::nearbyint(value)));
    else
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

void FastSlider::SetText(float v) {
    if (valueText) valueText->SetText(Format(v, isRounded));
}

void FastSlider::Apply() {
    // Rounds just as Format does, so the owner gets the number shown: 2.5 gives 2, as halves go to
    // the even neighbour by default.
    if (onApply) onApply(isRounded ? std::nearbyint(value()) : value());
}

}  // namespace sc
