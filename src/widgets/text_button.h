#pragma once
// An animated button with a label.
#include <string>

#include "platform/ui/text.h"
#include "widgets/animated_button.h"

namespace sc {

class TextButton : public AnimatedButton {
public:
    Text* text = nullptr;
    void SetText(const std::string& s);
    void SetLocalizedText(const std::string& key);
};

}  // namespace sc
