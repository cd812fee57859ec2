#include "widgets/fast_slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/time.h"
#include "progression/account.h"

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
    const double v = isRounded ? std::nearbyint(value()) : value();
    if (devPanel)
        devPanel(id, v);
    else
        ApplyValue(id, v);
}

void FastSlider::ApplyValue(int id, double value) {
    const int whole = static_cast<int>(std::clamp(std::nearbyint(value), -2e9, 2e9));
    Account* a = Account::Instance();
    switch (id) {
        case 0:
            if (a) a->SetSoftCurrency(Account::MovedBalance(a->SoftCurrency(), whole));
            break;
        case 1:
            if (a) a->SetHardCurrency(Account::MovedBalance(a->HardCurrency(), whole));
            break;
        case 2:
            if (a) a->SetExperiencePoints(a->ExperiencePoints() + whole);
            break;
        case 3:
            Time::SetTimeScale(static_cast<float>(value));
            break;
        default:
            break;
    }
}

}  // namespace sc
