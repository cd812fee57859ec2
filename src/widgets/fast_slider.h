#pragma once
// A developer slider: shows its value and, on Apply, hands it to the developer panel
// (id 0 coins, 1 gems, 2 experience, 3 time scale).
#include <functional>
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {

class FastSlider : public Slider {
public:
    bool isRounded = true;
    Text* valueText = nullptr;
    int id = 0;
    // Where Apply sends (id, value): the developer panel's own operations. Without one the
    // slider changes the account and the time scale itself (ApplyValue).
    std::function<void(int id, double value)> devPanel;

    void SetText(float value);
    void Apply();
    // What the developer panel does with a value: id 0 adds coins, 1 gems, 2 experience to the
    // account; 3 sets the time scale.
    static void ApplyValue(int id, double value);
    // "12" when rounded, else "0.25".
    static std::string Format(float value, bool rounded);

protected:
    void Awake() override;
};

}  // namespace sc
