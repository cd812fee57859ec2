#pragma once
// A developer input: a whole number typed into a field, handed by a button to its owner.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sc {

class MyInputField : public Behaviour {
public:
    Text* inputField = nullptr;
    // What the button does with the number; nothing without one, or for text that is no number.
    std::function<void(double value)> onApply;

    void OnButtonPressed();
    // The whole number a field text stands for, or nothing.
    static std::optional<long long> ParseWholeNumber(const std::string& text);
};

}  // namespace sc
