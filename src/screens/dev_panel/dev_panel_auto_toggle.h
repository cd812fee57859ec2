#pragma once
// One labelled switch of the developer panel, made from the panel's template.
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sc {

class AutoToggle : public Behaviour {
public:
    Text* titleText = nullptr;
    Toggle* toggle = nullptr;

    // Shows the title and the value without calling back; afterwards each flip calls `action`.
    void Init(const std::string& title, bool value, std::function<void(bool)> action);
};

}  // namespace sc
