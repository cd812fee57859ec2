#include "widgets/fast_slider.h"

#include <cmath>
#include <cstdio>

#include "session/dev_panel.h"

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
    const float v = isRounded ? std::nearbyint(value()) : value();
    switch (id) {
        case 0:
            DevPanel::ChangeCoins(v);
            break;
        case 1:
            DevPanel::ChangeGems(v);
            break;
        case 2:
            DevPanel::ChangeExperience(v);
            break;
        case 3:
            DevPanel::ChangeTimeScale(v);
            break;
        default:
            break;
    }
}

}  // namespace sc
