#pragma once
// A developer slider: shows its value and, on Apply, hands it to its owner (the developer panel
// gives each of its sliders the operation it stands for: coins, gems, experience, time scale).
#include <functional>
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {

class FastSlider : public Slider {
public:
    bool isRounded = true;
    Text* valueText = nullptr;
    // What Apply does with the value (whole when rounded); nothing without one.
    std::function<void(double value)> onApply;

    void SetText(float value);
    void Apply();
    // "12" when rounded, else "0.25".
    static std::string Format(float value, bool rounded);

protected:
    void Awake() override;
};

}  // namespace sc
