#pragma once
// A developer input: a whole number typed into a field, applied by a button to the account
// (type 0 coins, 1 gems, 2 experience) or to the time scale (type 3, in hundredths).
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sc {

class MyInputField : public Behaviour {
public:
    Text* inputField = nullptr;
    int type = 0;

    void OnButtonPressed();
    // The whole number a field text stands for, or nothing.
    static std::optional<long long> ParseWholeNumber(const std::string& text);
};

}  // namespace sc
